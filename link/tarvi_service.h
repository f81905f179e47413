#pragma once
// The family link as one object: its surroundings, settings, catalogue,
// change counters and the state of its fetches and downloads. The program
// makes one beside its PlanStore and hands it to the window; each test makes
// its own. While one lives it is the link the free functions of link/ act on
// (the innermost when several live); with none alive they act on an
// unconfigured link that never fetches and keeps its settings in memory.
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

    TarviLinkState& state() { return *state_; }

    // The link the free functions act on.
    static TarviLink& current();

private:
    struct Unlisted {};
    explicit TarviLink(Unlisted);
    std::unique_ptr<TarviLinkState> state_;
    TarviLink* previous_ = nullptr;
    bool listed_ = false;
};

}  // namespace nak
