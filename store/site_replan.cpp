// Site re-planning: the premise types that hold more than one building get
// a site record from their site planner before a single building is planned.
#include "store/plan_store.h"

namespace nak {

Dyn PlanStore::_buildSite() {
    siteError_.clear();
    return Dyn();
}

}  // namespace nak
