/*
 * Keeps one program-wide picture loader and forwards requests to it.
 */
#include "support/controls/ResPicture.h"

namespace helmui {

namespace {
ResPictureLoader& loaderStore()
{
    // Created on first use, so initialisation order does not matter.
    static ResPictureLoader loader;
    return loader;
}
}  // namespace

void SetResPictureLoader(ResPictureLoader loader) { loaderStore() = std::move(loader); }

QPixmap LoadResPicture(long id)
{
    const ResPictureLoader& loader = loaderStore();
    return loader ? loader(id) : QPixmap();
}

}  // namespace helmui
