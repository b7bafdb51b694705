/*
 * Checks JSON object trees and builds game objects from them in two separate passes. The Template
 * constructor runs ValidateTemplateNode over the whole tree, so a Template that exists has passed;
 * Instantiate then runs BuildTemplateNode, which repeats few checks and relies on the first pass.
 * Both passes share ReadNodeFields and the components' own Read, which keeps what is accepted and
 * what is built in step. A nested template is fetched through Resources::LoadTemplate, which
 * checks it in turn and caches it for the build.
 */
#include "engine/scene/Template.h"

#include "engine/scene/AssetError.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/FieldReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr int kMaxNesting = 16;  // deeper nesting of templates means a template includes itself

// A key missing from this list is rejected as unknown, so a new node field needs an entry here as
// well as the code that reads it.
const char* const kNodeKeys[] = {"name", "tag", "layer", "active", "position", "rotation",
                                 "scale", "components", "children", "template"};

bool IsNodeKey(const std::string& key) {
    for (const char* k : kNodeKeys)
        if (key == k) return true;
    return false;
}

// Reads the object-level fields of a node into an object (or only checks them when object is null).
void ReadNodeFields(const json& node, const std::string& file, const std::string& path, GameObject* object) {
    FieldReader r(node, file, path);
    std::string name, tag, layer;
    bool active = true;
    Vector3 position{}, rotation{}, scale = Vector3::One();
    // The flags tell a field that was given from one left out, so only given fields are applied. A
    // node that places a template and gives just a position moves the copy and keeps the nested
    // root's name, rotation and scale.
    bool hasName = r.Read("name", name);
    bool hasTag = r.Read("tag", tag);
    bool hasLayer = r.Read("layer", layer);
    if (hasLayer && layer != "Play" && layer != "UI") r.Fail("layer", "expected \"Play\" or \"UI\"");
    bool hasActive = r.Read("active", active);
    bool hasPos = r.Read("position", position);
    bool hasRot = r.Read("rotation", rotation);
    bool hasScale = r.Read("scale", scale);
    // A check ends here, after the same reads that a build makes.
    if (!object) return;
    if (hasName) object->SetName(name);
    if (hasTag) object->SetTag(tag);
    if (hasLayer) object->SetLayer(layer == "UI" ? Layer::UI : Layer::Play);
    Transform& t = object->transform();
    if (hasPos) t.SetLocalPosition(position);
    if (hasRot) t.SetLocalEulerAngles(rotation);
    if (hasScale) t.SetLocalScale(scale);
    if (hasActive && !active) object->SetActive(false);
}
}  // namespace

// The depth grows by one for each level of children within one file: the root is 0, level 16
// passes and level 17 throws. A nested template starts again at 0 in its own constructor; a cycle
// between templates is stopped by the list of loads in Resources::LoadTemplate.
void ValidateTemplateNode(const json& node, const std::string& file, const std::string& path, int depth) {
    if (depth > kMaxNesting) throw AssetError(file, path, "templates nested too deeply (does a template include itself?)");
    if (!node.is_object()) throw AssetError(file, path.empty() ? "/" : path, "expected an object");
    for (const auto& [key, value] : node.items())
        if (!IsNodeKey(key)) throw AssetError(file, path + "/" + key, "unknown field");
    ReadNodeFields(node, file, path, nullptr);

    if (auto it = node.find("template"); it != node.end()) {
        if (!it->is_string()) throw AssetError(file, path + "/template", "expected a resource path");
        if (node.contains("components") || node.contains("children"))
            throw AssetError(file, path, "a placed template cannot also list components or children");
        std::string nested = it->get<std::string>();
        try {
            Resources::LoadTemplate(nested);
        } catch (const AssetError& e) {
            // Wrapped so that the error names the place that uses the nested template; the inner
            // message, carried as text, tells what is wrong inside it.
            throw AssetError(file, path + "/template", e.what());
        }
        return;
    }
    if (auto it = node.find("components"); it != node.end()) {
        if (!it->is_array()) throw AssetError(file, path + "/components", "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& entry = (*it)[i];
            std::string at = path + "/components/" + std::to_string(i);
            if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
                throw AssetError(file, at, "expected an object with a \"type\"");
            std::string type = entry["type"].get<std::string>();
            // This component exists only to try out the fields and is dropped after the check. A
            // component's Read therefore also runs while it is attached to no object, and must not
            // depend on having one.
            auto component = ComponentRegistry::Create(type);
            if (!component) throw AssetError(file, at + "/type", "unknown component type \"" + type + "\"");
            FieldReader fields(entry, file, at);
            try {
                component->Read(fields);
            } catch (const json::exception& e) {
                // A reader that took a value as the wrong kind: the entry is broken, not the program.
                throw AssetError(file, at, std::string("a field cannot be read (") + e.what() + ")");
            }
            // The type is read here and not by the component, so it has to be exempted or each
            // entry would count as having an unread field.
            fields.CheckAllRead({"type"});
        }
    }
    if (auto it = node.find("children"); it != node.end()) {
        if (!it->is_array()) throw AssetError(file, path + "/children", "expected a list");
        for (std::size_t i = 0; i < it->size(); ++i)
            ValidateTemplateNode((*it)[i], file, path + "/children/" + std::to_string(i), depth + 1);
    }
}

GameObject* BuildTemplateNode(const json& node, const std::string& file, const std::string& path, GameObject* parent) {
    World& world = *World::Current();
    GameObject* object;
    if (auto it = node.find("template"); it != node.end()) {
        auto nested = Resources::LoadTemplate(it->get<std::string>());
        // The nested root is built with its own file and an empty path, so errors inside it name
        // the nested file.
        object = BuildTemplateNode(nested->root(), nested->file(), "", parent);
    } else {
        object = world.CreateObject(node.value("name", std::string("GameObject")), parent);
    }
    // Runs after the nested build, so the placing node's fields override those of the nested root.
    ReadNodeFields(node, file, path, object);
    if (auto it = node.find("components"); it != node.end()) {
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& entry = (*it)[i];
            std::string at = path + "/components/" + std::to_string(i);
            auto component = ComponentRegistry::Create(entry["type"].get<std::string>());
            FieldReader fields(entry, file, at);
            component->Read(fields);
            object->AttachComponent(std::move(component));
        }
    }
    if (auto it = node.find("children"); it != node.end())
        for (std::size_t i = 0; i < it->size(); ++i)
            BuildTemplateNode((*it)[i], file, path + "/children/" + std::to_string(i), object);
    return object;
}

Template::Template(std::string resourcePath, std::string file, json root)
    : resourcePath_(std::move(resourcePath)), file_(std::move(file)), root_(std::move(root)) {
    // Checks the stored members, which are already initialised here; if it throws, no Template
    // comes into being.
    ValidateTemplateNode(root_, file_, "");
}

// Looks for the name in the order the build applies it: the node's own, then that of the placed
// template, then the default given to unnamed objects.
std::string Template::rootName() const {
    if (root_.contains("name")) return root_["name"].get<std::string>();
    if (root_.contains("template")) return Resources::LoadTemplate(root_["template"].get<std::string>())->rootName();
    return "GameObject";
}

GameObject* Template::Instantiate(GameObject* parent) const {
    World& world = *World::Current();
    world.BeginConstruction();
    GameObject* object = nullptr;
    try {
        object = BuildTemplateNode(root_, file_, "", parent);
    } catch (...) {
        // BeginConstruction has to be matched on failure too; null is passed because there is no
        // finished object.
        world.EndConstruction(nullptr);
        throw;
    }
    world.EndConstruction(object);
    return object;
}

GameObject* Instantiate(const std::string& resourcePath, GameObject* parent) {
    return Resources::LoadTemplate(resourcePath)->Instantiate(parent);
}

}  // namespace engine
