#include "boot/FormBindings.h"

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/AssetError.h"
#include "engine/scene/Resources.h"
#include "game/InGameSetup.h"
#include "ui/AgreementWindow.h"
#include "ui/FormFactory.h"
#include "ui/GameServicesForm.h"

namespace contrail {

namespace {
using nlohmann::json;

// Walks template nodes as their built copies would stand, keeping every placed template it opens
// alive for as long as the walk looks at its nodes.
class TemplateWalk {
public:
    // The node a template node stands for: a placed template's root (followed to the end), else itself.
    const json& Resolve(const json& node) {
        const json* at = &node;
        for (auto it = at->find("template"); it != at->end() && it->is_string(); it = at->find("template")) {
            held_.push_back(engine::Resources::LoadTemplate(it->get<std::string>()));
            at = &held_.back()->root();
        }
        return *at;
    }
    // The name the built object of a node gets: its own, else that of the template it places.
    std::string NameOf(const json& node) {
        if (auto it = node.find("name"); it != node.end() && it->is_string()) return it->get<std::string>();
        if (node.contains("template")) return NameOf(Resolve(node));
        return "GameObject";
    }
    // The first child of that name under a (resolved) node, or null.
    const json* Child(const json& node, std::string_view name) {
        const json& resolved = Resolve(node);
        auto it = resolved.find("children");
        if (it == resolved.end() || !it->is_array()) return nullptr;
        for (const json& child : *it)
            if (NameOf(child) == name) return &child;
        return nullptr;
    }

private:
    std::vector<std::shared_ptr<const engine::Template>> held_;
};

// "Prefab/GameObject/UI/MainMenu" -> "UIForm.MainMenu".
std::string FormKey(std::string_view templatePath) {
    std::size_t slash = templatePath.rfind('/');
    return "UIForm." + std::string(slash == std::string_view::npos ? templatePath : templatePath.substr(slash + 1));
}
}  // namespace

std::span<const std::string_view> FormTemplatePaths() {
    static const std::vector<std::string_view> paths = [] {
        std::vector<std::string_view> all;
        for (const FormTemplateEntry& form : InGameSetup::kForms) all.emplace_back(form.path);
        all.emplace_back(AgreementWindow::kTemplate);
        all.emplace_back(GameServicesForm::kTemplate);
        return all;
    }();
    return paths;
}

bool TemplateHasChild(std::string_view templatePath, std::string_view path) {
    std::shared_ptr<const engine::Template> loaded = engine::Resources::LoadTemplate(templatePath);
    TemplateWalk walk;
    const json* node = &loaded->root();
    while (node && !path.empty()) {
        std::size_t slash = path.find('/');
        node = walk.Child(*node, path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node != nullptr;
}

void CheckFormBindings(const std::function<void(const std::string& line)>& report) {
    for (std::string_view templatePath : FormTemplatePaths()) {
        const std::string key = FormKey(templatePath);
        std::unique_ptr<Form> form = FormFactory::Create(key);
        if (!form) continue;  // no class drives this template yet: nothing is bound
        std::shared_ptr<const engine::Template> loaded;
        try {
            loaded = engine::Resources::LoadTemplate(templatePath);
        } catch (const engine::AssetError&) {
            continue;  // the template check reports it
        }
        for (std::string_view child : form->BoundChildren())
            if (!TemplateHasChild(templatePath, child))
                report(engine::AssetError(loaded->file(), "the form " + key, "the template has no child \"" + std::string(child) + "\"").what());
    }
}

}  // namespace contrail
