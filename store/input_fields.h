#pragma once
// The one reader of a saved-inputs object (the settings' saved text, a plan
// file's inputs, `render --input`): the 45 fields are read one by one, each
// with its own default when absent or null; a value of the wrong kind (a
// text where a number is expected, a point that is not a pair of numbers…)
// leaves that one field at its default and every other field is still read.
#include <string>
#include <vector>

#include "engine/dyn.h"
#include "store/plan_store.h"

namespace nak {

struct InputFieldsRead {
    SavedInput input;                  // defaults where nothing usable was given
    std::vector<std::string> refused;  // keys whose values were of the wrong kind, in reading order
};

// Anything but an object gives every default and refuses nothing.
InputFieldsRead readInputFields(const Dyn& object);

}  // namespace nak
