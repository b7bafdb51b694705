/*
 * Keeps one shared pointer to the current play field, null until SetCurrent stores one.
 */
#include "flight/PlayField.h"

namespace contrail {

namespace {
PlayField*& CurrentField() {
    static PlayField* field = nullptr;
    return field;
}
}  // namespace

PlayField* PlayField::Current() { return CurrentField(); }

void PlayField::SetCurrent(PlayField* field) { CurrentField() = field; }

}  // namespace contrail
