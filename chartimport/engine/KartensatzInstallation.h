// The chart-set installation sequence: working copy of the set database, harbour handbook and
// detail plans (coastal and debug sets), tiles and the chart tables, catalogue waypoints,
// catalogues and data version, clean-up, compaction and the closing message.
//
// Data safety: each user database changes in one transaction per phase, with a savepoint per
// step, committed at the phase's end and on the exit path; a killed installation leaves each of
// them as before or as after a phase. The chart database is read by the chart automat without
// write access, which cannot roll back an interrupted transaction, so the installation never
// writes into it: it works on a copy beside it and puts the compacted result in its place with
// one rename.
#pragma once

#include "chartimport/engine/Kontext.h"

#include <QStringList>

#include <functional>

namespace ChartImport {

// Runs the whole sequence; its outcome is k.state.blnFehler.
void KartensatzInstallieren(Kontext& k);

// What the installation window does for a chart set once it is shown: creates the chart and
// photo folders, reads the free space, asks text 1000 (No: nothing is installed, false), looks
// for the photo folder of a coastal or debug set ("PHOTOS" in the set folder, else at the root
// chosen in the source dialog, strQuellWurzel) and asks text 1001 when it holds files, then runs the sequence
// (vorDerSequenz is called right before it: the window starts its hint timer there).
bool KartensatzStarten(Kontext& k, const std::function<void()>& vorDerSequenz = {});

// The tables the installation reads from a set database of the kind.
QStringList SatzTabellen(qint32 satzTyp);

// Files beside the chart database used by the installation: its working copy and the
// compaction target, and where the new chart database is kept for the user when it could not
// take the old one's place.
QString KartenArbeitskopie(const QString& strDBKarten);
QString KartenKomprimiert(const QString& strDBKarten);
QString KartenBehalten(const QString& strDBKarten);

// Removes what an installation that was ended before its end (killed, or stopped by a critical
// error) left behind: the working copies of every kind of set database in the user-data folder
// and the chart database's working copy and compaction target, each with its journal. Nothing
// else is touched (not the chart database, not a copy kept for the user, no link or folder).
// Runs at every start of the component and before every chart-set installation.
void InstallationsresteEntfernen(const QString& strApplDatenPfad, const QString& strDBKarten);

}  // namespace ChartImport
