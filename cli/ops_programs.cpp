// Room sizes and room programmes.
#include <algorithm>
#include <optional>

#include "cli/ops.h"
#include "engine/programs.h"
#include "engine/sizes.h"

using nak::Dyn;
using nak::cli::Call;

namespace {

// A business key known to the name and tip tables ("custom" included).
std::string premiseArg(const Call& c, size_t i) {
    std::string biz = c.text(i);
    if (!nak::isPremise(biz)) c.fail("unknown business \"" + biz + "\"");
    return biz;
}

// A room list: a list of texts, a text, or null.
const Dyn& roomsArg(const Call& c, size_t i) {
    const Dyn& v = c.any(i);
    if (!v.is_array() && !v.is_string() && !v.is_null()) c.fail("argument 1 must be a list, a text or null");
    return v;
}

}  // namespace

NAK_OP("targetFor") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::targetFor(c.text(0));
});

NAK_OP("roomParts") {
    c.arity(1, 1);
    c.allowNamed({});
    const Dyn& labels = c.list(0);
    for (const Dyn& l : labels)
        if (!l.is_string()) c.fail("argument 1 must be a list of texts");
    return nak::roomParts(labels);
});

NAK_OP("isPremise") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::isPremise(c.text(0));
});

NAK_OP("bizName") {
    c.arity(1, 2);
    c.allowNamed({"custom"});
    std::string biz = premiseArg(c, 0);
    Dyn custom = c.has(1) ? c.objectOrNull(1) : c.named("custom");
    if (!custom.is_object() && !custom.is_null()) c.fail("custom must be a JSON object or null");
    return nak::bizName(biz, custom);
});

NAK_OP("bizTip") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::bizTip(premiseArg(c, 0));
});

NAK_OP("customRooms") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::customRooms(roomsArg(c, 0));
});

NAK_OP("customProgram") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::customProgram(roomsArg(c, 0));
});

NAK_OP("_houseType") {
    c.arity(1, 1);
    c.allowNamed({});
    return nak::_houseType(c.integer(0));
});

NAK_OP("_homeProgram") {
    c.arity(4, 4);
    c.allowNamed({});
    const long long floors = c.integer(0);
    // Each floor is a fresh programme: keep the count within reason.
    if (floors < 1 || floors > 1000) c.fail("argument 1 must be an integer from 1 to 1000");
    const long long bedrooms = std::clamp<long long>(c.integer(1), -1000000, 1000000);
    std::optional<int> toilets;
    if (!c.any(2).is_null()) toilets = static_cast<int>(std::clamp<long long>(c.integer(2), -1000000, 1000000));
    nak::HomeProgram hp =
        nak::_homeProgram(static_cast<int>(floors), static_cast<int>(bedrooms), toilets, c.flag(3));
    return Dyn::array({std::move(hp.ground), std::move(hp.uppers), hp.bedroomsFit, hp.toiletsFit});
});

// Prints the edited floors as [ground, uppers].
NAK_OP("_unitProgram") {
    c.arity(3, 3);
    c.allowNamed({});
    std::string unit = c.text(0);
    Dyn ground = c.record(1);
    Dyn uppers = c.list(2);
    for (const Dyn& u : uppers)
        if (!u.is_object()) c.fail("argument 3 must be a list of zone programmes");
    nak::_unitProgram(unit, ground, uppers);
    return Dyn::array({std::move(ground), std::move(uppers)});
});

NAK_OP("_customFloor") {
    c.arity(1, 1);
    c.allowNamed({});
    const Dyn& labels = c.list(0);
    for (const Dyn& l : labels)
        if (!l.is_string()) c.fail("argument 1 must be a list of texts");
    return nak::_customFloor(labels);
});

NAK_OP("_zoneTarget") {
    c.arity(1, 1);
    c.allowNamed({});
    const Dyn& labels = c.list(0);
    for (const Dyn& l : labels)
        if (!l.is_string()) c.fail("argument 1 must be a list of texts");
    return nak::_zoneTarget(labels);
});

NAK_OP("_zonesTarget") {
    c.arity(1, 1);
    c.allowNamed({});
    const Dyn& labels = c.list(0);
    for (const Dyn& l : labels)
        if (!l.is_string()) c.fail("argument 1 must be a list of texts");
    return nak::_zonesTarget(labels);
});
