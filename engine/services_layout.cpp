// The services record of a plan's own ground floor. Kept apart from the rest
// of the services so that the layout rules link without the zone balance.
#include <exception>

#include "engine/balance.h"
#include "engine/services.h"

namespace nak {

Dyn servicesLayout(const Dyn& plan) {
    if (!plan.is_object()) return nullptr;
    try {
        return _servicesOf(plan, groundRects(plan));
    } catch (const std::exception&) {
        return nullptr;  // a ground floor that cannot be read has no services
    }
}

}  // namespace nak
