// The program's version numbers, from the build.
#pragma once

namespace helmshell {
#ifndef HELM_VERSION_MAJOR
#define HELM_VERSION_MAJOR 0
#define HELM_VERSION_MINOR 0
#define HELM_VERSION_PATCH 0
#endif
constexpr int kVersionMajor = HELM_VERSION_MAJOR;
constexpr int kVersionMinor = HELM_VERSION_MINOR;
constexpr int kVersionRevision = HELM_VERSION_PATCH;
}  // namespace helmshell
