#include "link/tarvi_service.h"

#include "link/tarvi_state.h"

namespace nak {

namespace {

TarviLink*& innermost() {
    static TarviLink* p = nullptr;
    return p;
}

}  // namespace

TarviLink::TarviLink() : state_(std::make_unique<TarviLinkState>()), previous_(innermost()), listed_(true) {
    innermost() = this;
}

TarviLink::TarviLink(const TarviEnv& env) : TarviLink() { configure(env); }

TarviLink::TarviLink(Unlisted) : state_(std::make_unique<TarviLinkState>()) {}

TarviLink::~TarviLink() {
    if (!listed_) return;
    if (innermost() == this) {
        innermost() = previous_;
        return;
    }
    for (TarviLink* p = innermost(); p; p = p->previous_)
        if (p->previous_ == this) {
            p->previous_ = previous_;
            return;
        }
}

void TarviLink::configure(const TarviEnv& env) {
    state_->env = env;
    state_->settings = env.settings;
    state_->configured = true;
}

const TarviEnv& TarviLink::env() const { return state_->env; }
TarviCounters& TarviLink::counters() { return state_->counters; }
void TarviLink::setProfileOf(std::function<TarviDetails()> fn) { state_->profileOf = std::move(fn); }

TarviLink& TarviLink::current() {
    if (TarviLink* p = innermost()) return *p;
    static TarviLink* none = new TarviLink(Unlisted{});
    return *none;
}

}  // namespace nak
