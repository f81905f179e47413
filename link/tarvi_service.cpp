/*
 * Keeps everything a link holds in one TarviLinkState, which every constructor makes, so state()
 * has an object to return even before configure. The destructor is defined here because deleting
 * the state needs its full type.
 */
#include "link/tarvi_service.h"

#include "link/tarvi_state.h"

namespace nak {

TarviLink::TarviLink() : state_(std::make_unique<TarviLinkState>()) {}

TarviLink::TarviLink(const TarviEnv& env) : TarviLink() { configure(env); }

TarviLink::~TarviLink() = default;

void TarviLink::configure(const TarviEnv& env) {
    state_->env = env;
    state_->settings = env.settings;
    state_->configured = true;
}

const TarviEnv& TarviLink::env() const { return state_->env; }
TarviCounters& TarviLink::counters() { return state_->counters; }
void TarviLink::setProfileOf(std::function<TarviDetails()> fn) { state_->profileOf = std::move(fn); }

}  // namespace nak
