// The name of a class as its code spells it, without the namespaces around it: what an object made on demand
// for a class is called in the scene.
#pragma once

#include <string>
#include <typeinfo>

namespace borl {

/// "borl::ads::AdMgr" gives "AdMgr"; the arguments of a template keep theirs ("Pool<borl::Item>").
std::string UnqualifiedTypeName(const std::type_info& type);

}  // namespace borl
