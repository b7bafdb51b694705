#pragma once
// Test failures show a save record as its JSON text.

#include <ostream>

#include "data/SaveData.h"

namespace contrail {

inline void PrintTo(const SaveData& record, std::ostream* out) { *out << record.ToText(); }

}  // namespace contrail
