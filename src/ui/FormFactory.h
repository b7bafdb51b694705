#pragma once
// Forms by key: "UIForm." followed by the form's class name. Each form class registers a function that
// makes a new, empty instance of it; the form manager creates a form the first time its key opens.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "ui/Form.h"

namespace contrail {

class FormFactory {
public:
    using Maker = std::function<std::unique_ptr<Form>()>;

    template <typename T>
    static void Register(const std::string& key) {
        Add(key, [] { return std::make_unique<T>(); });
    }
    static void Add(const std::string& key, Maker maker);
    // A new form for the key, or null when no form class has that key.
    static std::unique_ptr<Form> Create(std::string_view key);

private:
    static std::map<std::string, Maker, std::less<>>& Table();
};

}  // namespace contrail
