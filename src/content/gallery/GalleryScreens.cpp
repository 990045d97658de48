#include "content/gallery/GalleryScreens.h"

#include "content/gallery/WidgetPage.h"

namespace borl::content {

namespace {

const GalleryScreen kScreens[] = {
    {"widgets", BuildWidgetPage},
};

}  // namespace

std::span<const GalleryScreen> GalleryScreens() {
  return kScreens;
}

}  // namespace borl::content
