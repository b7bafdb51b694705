/*
 * Fills a range from a field holding one number or a pair: 3 gives min 3 and max 3. An absent
 * field returns false and leaves the output untouched.
 */
#include "engine/render/TemplateFields.h"

namespace engine {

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
