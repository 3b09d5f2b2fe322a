#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/World.h"
#include "engine/ui/LayoutValues.h"

namespace engine::ui {

class ComponentType;

// A layout document, read and checked but not instantiated: a tree of objects with their
// components and field values (the format is described in engine/ui/README.md). Reading checks
// the JSON, the shape of every node, that every component type, field and handler name is
// registered, and that every reference names an object of the document.
class LayoutDocument {
  public:
    struct Component {
        const ComponentType* type = nullptr;
        std::vector<std::pair<const struct FieldInfo*, LayoutValue>> fields;
    };
    struct Node {
        std::string name;
        std::string tag;
        bool active = true;
        std::vector<Component> components;  // the first is always the RectTransform
        std::vector<int> children;          // indices into nodes()
        int parent = -1;
        std::string path;  // from the root, "" for the root
    };

    // `source` names the document in error texts (its layout path or file).
    static std::shared_ptr<const LayoutDocument> Parse(std::string_view text, std::string source,
                                                       std::string& error);
    static std::shared_ptr<const LayoutDocument> ReadFile(const std::filesystem::path& file,
                                                          std::string source, std::string& error);

    const std::string& source() const { return source_; }
    const std::string& rootName() const { return nodes_.front().name; }
    const std::vector<Node>& nodes() const { return nodes_; }
    // The node at a path from the root ("" or "." the root), or -1; error tells why.
    int FindNode(std::string_view path, std::string& error) const;

  private:
    std::string source_;
    std::vector<Node> nodes_;  // nodes_[0] is the root; parents come before their children
};

// Builds a live tree from a document inside a World::BuildScope, so the awake and enable steps
// run in tree order once the whole tree is built and wired. The root is named after the
// document's root node, placed under `parent` (or at the top) and returned. A reference that
// cannot be wired (an object without the component a field needs, a handler whose argument does
// not match its event) fails the whole build: the built objects are destroyed at once, the error
// is logged ("...") and null is returned.
GameObject* Instantiate(World& world, const std::shared_ptr<const LayoutDocument>& document,
                        GameObject* parent = nullptr, std::string* error = nullptr);

// Builds the document under an inactive scratch root in a scratch World and wires it, so that no
// awake step runs; returns the error text, empty when the document builds. This is the check that
// the layout tests run on every document.
std::string Verify(const std::shared_ptr<const LayoutDocument>& document);

// A copy of an object that was built from a layout (and of its subtree), made again from the
// document's nodes: the copy has the values the document gives, references inside the copied
// subtree point into the copy, references outside it to the same objects as the original's. Null
// and a log line for an object that no layout built.
GameObject* Clone(GameObject& original, GameObject* parent = nullptr);

// The layout documents of the app, by path below a folder: "CasinoTandrel/Layouts/PopUp/DailyBonus"
// is the file <root>/CasinoTandrel/Layouts/PopUp/DailyBonus.json. Documents are read once and kept.
class LayoutLibrary {
  public:
    static LayoutLibrary& Instance();

    void SetRoot(std::filesystem::path folder);
    const std::filesystem::path& root() const { return root_; }

    // The document at a path; none when there is no such file (error says so, nothing is
    // logged) or when it is broken (logged). Paths with "..", a leading "/" or "\" are refused.
    std::shared_ptr<const LayoutDocument> Load(std::string_view path, std::string* error = nullptr);
    bool Exists(std::string_view path) const;
    // Every document below the root, as layout paths, sorted.
    std::vector<std::string> AllPaths() const;
    void ClearCache() { cache_.clear(); }

  private:
    std::filesystem::path FileOf(std::string_view path) const;
    std::filesystem::path root_;
    std::map<std::string, std::shared_ptr<const LayoutDocument>, std::less<>> cache_;
};

}  // namespace engine::ui
