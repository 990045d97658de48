// The 3D scene behind the main menu: a calm island in a sunny sea under a graded sky, and the menu camera
// with its menu and lobby views.
#pragma once

namespace borl {
class MenuCamera;
}

namespace borl::content {

MenuCamera& BuildMenuBackdrop();

}  // namespace borl::content
