#include "engine/render/TemplateFields.h"

#include <cctype>

namespace engine {

bool SameChoiceName(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    for (;;) {
        while (i < a.size() && a[i] == '_') ++i;
        while (j < b.size() && b[j] == '_') ++j;
        if (i == a.size() || j == b.size()) return i == a.size() && j == b.size();
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[j]))) return false;
        ++i;
        ++j;
    }
}

bool ReadRange(FieldReader& fields, std::string_view key, FloatRange& out) {
    const nlohmann::json* v = fields.Raw(key);
    if (!v) return false;
    if (v->is_number()) {
        out = FloatRange(v->get<float>());
        return true;
    }
    if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
        out = FloatRange((*v)[0].get<float>(), (*v)[1].get<float>());
        return true;
    }
    fields.Fail(key, "expected a number or [min, max]");
}

}  // namespace engine
