#pragma once
// The family link as one object: its surroundings, settings, catalogue,
// change counters, network access and the state of its fetches and
// downloads. The program makes one beside its PlanStore and hands it to the
// window and the pages that need it; each test makes its own. The functions
// of link/ act on the link they are given; a fetch or download still running
// when its link ends is dropped with it.
#include <functional>
#include <memory>

#include "link/tarvi_apps.h"
#include "link/tarvi_env.h"
#include "link/tarvi_link.h"

namespace nak {

struct TarviLinkState;

class TarviLink {
public:
    // Unconfigured: nothing is fetched, settings live in memory.
    TarviLink();
    // Configured with `env` at once.
    explicit TarviLink(const TarviEnv& env);
    ~TarviLink();
    TarviLink(const TarviLink&) = delete;
    TarviLink& operator=(const TarviLink&) = delete;

    void configure(const TarviEnv& env);
    const TarviEnv& env() const;
    TarviCounters& counters();
    // This app's details for the shared profile.
    void setProfileOf(std::function<TarviDetails()> fn);

    // What the link holds, for link/'s own files.
    TarviLinkState& state() { return *state_; }

private:
    std::unique_ptr<TarviLinkState> state_;
};

}  // namespace nak
