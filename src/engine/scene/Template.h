#pragma once
// An object template: a tree of objects with names, tags, transforms and components, read from a JSON
// file under assets/. A node looks like
//   { "name": "Missile", "tag": "Missile", "layer": "Play", "active": true,
//     "position": [0, 0, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1],
//     "components": [ { "type": "BoxCollider", "size": [44, 14] } ],
//     "children": [ ... ] }
// or { "template": "Prefab/Other", "name": ..., "position": ... } to place another template there.
// Templates are checked when loaded: an unknown component type or field, a value of the wrong type,
// or a missing nested template fails with the file and the JSON path named.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;

class Template {
public:
    // Parses and checks a template node; `file` names it in error messages. Throws AssetError.
    Template(std::string resourcePath, std::string file, nlohmann::json root);

    const std::string& resourcePath() const { return resourcePath_; }
    const std::string& file() const { return file_; }
    // The name of the template's root object.
    std::string rootName() const;
    const nlohmann::json& root() const { return root_; }

    // Builds a copy under parent (null: a new root object); its local values are the template's.
    // Components wake once the whole copy is built.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string resourcePath_;
    std::string file_;
    nlohmann::json root_;
};

// Checks a template node and every component in it; throws AssetError naming file and path.
void ValidateTemplateNode(const nlohmann::json& node, const std::string& file, const std::string& path, int depth = 0);
// Builds the objects of a node (already checked) under parent.
GameObject* BuildTemplateNode(const nlohmann::json& node, const std::string& file, const std::string& path,
                              GameObject* parent);

// Instantiate the template at a resource path ("Prefab/GameObject/Missile/Missile") under parent.
GameObject* Instantiate(const std::string& resourcePath, GameObject* parent = nullptr);

}  // namespace engine
