#pragma once
// Room programmes: which rooms go into which compass zone, per floor.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/dyn.h"

namespace nak {

struct HomeProgram {
    Dyn ground;   // zone programme
    Dyn uppers;   // list of zone programmes, bottom to top
    int bedroomsFit = 0;
    int toiletsFit = 0;
};

// The ten business keys, in the order the premise choices are listed.
extern const std::array<std::string_view, 10> kBizKeys;

bool isPremise(std::string_view biz);
std::string bizName(std::string_view biz, const Dyn& custom);
std::string bizTip(std::string_view biz);
std::string _houseType(long long area);
HomeProgram _homeProgram(int floors, int bedrooms, std::optional<int> toilets, bool stilt);
void _unitProgram(std::string_view unit, Dyn& ground, Dyn& uppers);
Dyn customRooms(const Dyn& rooms);
Dyn customProgram(const Dyn& rooms);
Dyn _customFloor(const Dyn& labels);

// The business programme table entry for a key: [ground programme, upper
// programme], or nullptr when biz is not one of the ten business keys.
const Dyn* bizProgram(std::string_view biz);
// A fresh copy of the stilt ground template.
Dyn stiltGround();

}  // namespace nak
