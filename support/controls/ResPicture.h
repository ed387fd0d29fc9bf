// Pictures of the program's own picture table by number, for the controls that load them
// directly (the press-and-hold button's LoadButtonResPicture). The program installs the loader
// once at start; without a loader, or for a number the table does not hold, the result is a null
// picture.
#pragma once

#include <QPixmap>

#include <functional>

namespace helmui {

using ResPictureLoader = std::function<QPixmap(long id)>;

void SetResPictureLoader(ResPictureLoader loader);
QPixmap LoadResPicture(long id);

}  // namespace helmui
