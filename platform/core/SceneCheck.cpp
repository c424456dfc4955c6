/*
 * Walks the required objects in order, looks each one up and reports at most one problem per
 * object: absent first, then a wrong tag, then a wrong layer.
 */
#include "platform/core/SceneCheck.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace mvz {

std::vector<std::string> checkScene(const std::vector<RequiredObject>& required) {
  std::vector<std::string> problems;
  for (const RequiredObject& r : required) {
    GameObject* o = engine().findIncludingInactive(r.nameOrPath);
    if (!o)
      problems.push_back("scene check: missing object \"" + r.nameOrPath + "\"");
    else if (!r.tag.empty() && o->tag() != r.tag)
      problems.push_back("scene check: \"" + r.nameOrPath + "\" has tag \"" + o->tag() +
                         "\", expected \"" + r.tag + "\"");
    else if (r.layer >= 0 && o->layer() != r.layer)
      problems.push_back("scene check: \"" + r.nameOrPath + "\" is on layer " +
                         std::to_string(o->layer()) + ", expected " + std::to_string(r.layer));
  }
  // Logged once the walk is over, in the order of the requirements; an empty result means that
  // every check passed.
  for (const std::string& p : problems) logError(p);
  return problems;
}

}  // namespace mvz
