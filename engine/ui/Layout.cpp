/*
 * Turns JSON layout text into checked documents and documents into live object trees. Parser
 * flattens the JSON tree into a node list with parents ahead of their children, then CheckNames
 * resolves references and handler names over the finished list. TreeBuilder creates the objects in
 * one pass and applies field values in a second, and an ObjectMap links node indices to live
 * objects for both. Instantiate, Verify and Clone differ in the world, starting node and map they
 * hand to TreeBuilder. LayoutLibrary finds documents by path and caches those that load.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/log/Log.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

using Json = nlohmann::json;
using Node = LayoutDocument::Node;

// Bounds the recursion of ParseNode. The root has depth 0 and depth 64 still passes, so a document
// may have 65 levels.
constexpr int kMaxDepth = 64;

std::string Where(const std::string& source, const std::string& path) {
    return source + (path.empty() ? " (root)" : " '" + path + "'");
}

// A handler call "Path:TypeName.Handler" split into its parts.
struct HandlerSpec {
    std::string_view path;
    std::string_view type;
    std::string_view handler;
};

// Splits at the last colon, then at the last dot after it: "Panel/Ok:Button.Press" gives
// "Panel/Ok", "Button" and "Press". The type and handler must not be empty, but the path may be,
// and then it means the root. The parts are views into spec, so its text must outlive them.
bool SplitHandler(std::string_view spec, HandlerSpec& out) {
    const std::size_t colon = spec.rfind(':');
    if (colon == std::string_view::npos) return false;
    const std::string_view call = spec.substr(colon + 1);
    const std::size_t dot = call.rfind('.');
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == call.size()) return false;
    out = HandlerSpec{spec.substr(0, colon), call.substr(0, dot), call.substr(dot + 1)};
    return true;
}

// Objects of one built layout by node index (null where a node was not built).
using ObjectMap = std::vector<Ref<GameObject>>;

// Marks an object as built from a node of a document, so that it can be copied again.
class LayoutSource : public Component {
  public:
    LayoutSource(std::shared_ptr<const LayoutDocument> document, int node,
                 std::shared_ptr<ObjectMap> objects)
        : document(std::move(document)), node(node), objects(std::move(objects)) {}
    // Shared ownership keeps the nodes available for Clone for as long as an object built from
    // them exists.
    std::shared_ptr<const LayoutDocument> document;
    int node;
    // One map is shared by all objects of one build, so any of them can lead Clone to the objects
    // its references need.
    std::shared_ptr<ObjectMap> objects;
};

// Fields are applied in the order of the bind step, whatever their order in the file (so a
// slider's range is set before its value).
void InBindOrder(LayoutDocument::Component& component) {
    // The distance of a field from the start of the type's table is its rank. This needs each
    // stored FieldInfo pointer to point into that same table, as pointers into different arrays
    // cannot be subtracted.
    const FieldInfo* first = component.type->fields().data();
    std::stable_sort(
        component.fields.begin(), component.fields.end(),
        [first](const auto& a, const auto& b) { return a.first - first < b.first - first; });
}

class Parser {
  public:
    Parser(std::string source, std::vector<Node>& nodes)
        : source_(std::move(source)), nodes_(nodes) {}

    const std::string& error() const { return error_; }

    // Appends the node, then its components, then recurses into the children, which gives the
    // parent-first order that TreeBuilder relies on. A failure returns at once and leaves a partly
    // filled list behind; Parse drops the whole document in that case.
    bool ParseNode(const Json& j, int parent, const std::string& parentPath, int depth) {
        if (depth > kMaxDepth)
            return Fail(parentPath, "the tree is deeper than " + std::to_string(kMaxDepth));
        if (!j.is_object()) return Fail(parentPath, "a node must be a JSON object");
        for (const auto& [key, value] : j.items()) {
            // Unknown keys are refused, so a misspelt "chidren" is an error instead of a silently
            // missing subtree.
            static constexpr std::string_view keys[] = {"name", "active",     "tag",
                                                        "rect", "components", "children"};
            if (std::find(std::begin(keys), std::end(keys), key) == std::end(keys))
                return Fail(parentPath, "unknown node key '" + key + "'");
        }
        auto name = j.find("name");
        if (name == j.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
            return Fail(parentPath, "every node needs a non-empty \"name\"");
        const std::string& text = name->get_ref<const std::string&>();
        // Both characters are separators: '/' between the names of a path and ':' before the type
        // in a handler call. A name containing one could not be addressed.
        if (text.find_first_of("/:") != std::string::npos)
            return Fail(parentPath, "the name '" + text + "' contains '/' or ':'");
        // The root's name is left out of paths: a child "A" of the root has the path "A", and its
        // child "B" has "A/B".
        const std::string path =
            parent < 0 ? "" : (parentPath.empty() ? text : parentPath + "/" + text);

        // The node is reached by index from here on, because parsing the children appends to
        // nodes_ and may move its elements.
        const int index = static_cast<int>(nodes_.size());
        nodes_.push_back(Node{});
        {
            Node& node = nodes_.back();
            node.name = text;
            node.parent = parent;
            node.path = path;
            node.tag = "Untagged";
        }
        if (auto active = j.find("active"); active != j.end()) {
            if (!active->is_boolean()) return Fail(path, "\"active\" must be true or false");
            nodes_[index].active = active->get<bool>();
        }
        if (auto tag = j.find("tag"); tag != j.end()) {
            if (!tag->is_string()) return Fail(path, "\"tag\" must be a text");
            nodes_[index].tag = tag->get<std::string>();
        }
        LayoutDocument::Component rect;
        if (!ParseRect(j, rect, path)) return false;
        // Added even when the node has no "rect", so component 0 is the RectTransform in each node
        // and the listed components follow from 1.
        nodes_[index].components.push_back(std::move(rect));
        if (auto components = j.find("components"); components != j.end()) {
            if (!components->is_array()) return Fail(path, "\"components\" must be a list");
            for (const auto& c : *components) {
                LayoutDocument::Component component;
                if (!ParseComponent(c, component, path)) return false;
                nodes_[index].components.push_back(std::move(component));
            }
        }
        if (parent >= 0) nodes_[static_cast<std::size_t>(parent)].children.push_back(index);
        if (auto children = j.find("children"); children != j.end()) {
            if (!children->is_array()) return Fail(path, "\"children\" must be a list");
            for (const auto& child : *children)
                if (!ParseNode(child, index, path, depth + 1)) return false;
        }
        return true;
    }

  private:
    // Returns false so that a check can record its message and leave in one statement. Callers
    // pass the false straight up, so the first problem found is the one reported.
    bool Fail(const std::string& path, const std::string& message) {
        error_ = Where(source_, path) + ": " + message;
        return false;
    }

    // Without a "rect" the component is still typed but carries no fields, so the build applies
    // nothing to the RectTransform it adds.
    bool ParseRect(const Json& node, LayoutDocument::Component& rect, const std::string& path) {
        rect.type = ComponentRegistry::FindType<RectTransform>();
        auto it = node.find("rect");
        if (it == node.end()) return true;
        // The short form stands for three field values: anchorMin 0,0, anchorMax 1,1 and sizeDelta
        // 0,0.
        if (it->is_string() && it->get_ref<const std::string&>() == "stretch") {
            rect.fields.emplace_back(rect.type->FindField("anchorMin"), Json::array({0, 0}));
            rect.fields.emplace_back(rect.type->FindField("anchorMax"), Json::array({1, 1}));
            rect.fields.emplace_back(rect.type->FindField("sizeDelta"), Json::array({0, 0}));
            return true;
        }
        if (!it->is_object()) return Fail(path, "\"rect\" must be an object or \"stretch\"");
        for (const auto& [key, value] : it->items()) {
            const FieldInfo* field = rect.type->FindField(key);
            if (!field) return Fail(path, "RectTransform has no field '" + key + "'");
            rect.fields.emplace_back(field, value);
        }
        InBindOrder(rect);
        return true;
    }

    bool ParseComponent(const Json& j, LayoutDocument::Component& component,
                        const std::string& path) {
        if (!j.is_object()) return Fail(path, "a component must be a JSON object");
        auto type = j.find("type");
        if (type == j.end() || !type->is_string())
            return Fail(path, "every component needs a \"type\"");
        const std::string& name = type->get_ref<const std::string&>();
        component.type = ComponentRegistry::Find(name);
        if (!component.type) return Fail(path, "unknown component type '" + name + "'");
        // Each node already received its RectTransform from ParseRect, so listing it here would
        // add a second one.
        if (component.type == ComponentRegistry::FindType<RectTransform>())
            return Fail(path, "the RectTransform is written as \"rect\"");
        for (const auto& [key, value] : j.items()) {
            if (key == "type") continue;
            const FieldInfo* field = component.type->FindField(key);
            if (!field) return Fail(path, name + " has no field '" + key + "'");
            component.fields.emplace_back(field, value);
        }
        InBindOrder(component);
        return true;
    }

    std::string source_;
    std::vector<Node>& nodes_;
    std::string error_;
};

// Checks that every reference and handler call of the document names something that exists.
std::string CheckNames(const LayoutDocument& document) {
    for (const Node& node : document.nodes()) {
        for (const auto& component : node.components) {
            for (const auto& [field, value] : component.fields) {
                const std::string where = Where(document.source(), node.path) + ": " +
                                          component.type->name() + "." + field->name + ": ";
                if (field->kind == FieldInfo::Kind::Value) continue;
                // A lone entry is treated as a list of one, so single and list fields share the
                // loop. A null entry is accepted for a reference but not for a handler.
                const Json list = value.is_array() ? value : Json::array({value});
                for (const auto& entry : list) {
                    if (entry.is_null() && field->kind == FieldInfo::Kind::Reference) continue;
                    if (!entry.is_string()) return where + "expected a text";
                    std::string error;
                    const std::string& text = entry.get_ref<const std::string&>();
                    if (field->kind == FieldInfo::Kind::Reference) {
                        if (document.FindNode(text, error) < 0) return where + error;
                        continue;
                    }
                    HandlerSpec spec;
                    if (!SplitHandler(text, spec))
                        return where + "'" + text + "' is not \"Path:TypeName.Handler\"";
                    if (document.FindNode(spec.path, error) < 0) return where + error;
                    const ComponentType* type = ComponentRegistry::Find(spec.type);
                    if (!type)
                        return where + "unknown component type '" + std::string(spec.type) + "'";
                    // This proves that the type has such a handler, not that the target object
                    // carries a component of that type. BindHandler checks that during the build.
                    if (!type->FindHandler(spec.handler))
                        return where + std::string(spec.type) + " has no handler '" +
                               std::string(spec.handler) + "'";
                }
            }
        }
    }
    return {};
}

// Builds the subtree of one node of a document.
class TreeBuilder : public LayoutScope {
  public:
    // The map needs one entry per node of the document, even when top is not the root, because it
    // is indexed by document node number.
    TreeBuilder(World& world, std::shared_ptr<const LayoutDocument> document, int top,
                std::shared_ptr<ObjectMap> objects)
        : world_(world), document_(std::move(document)), top_(top), objects_(std::move(objects)) {}

    // Creates all objects first and applies fields afterwards, since a field may refer to an
    // object further down the list. Name and active state of the top object come from the caller,
    // those of its descendants from the document. On failure the new tree is destroyed, error is
    // filled and null is returned.
    GameObject* Build(GameObject* parent, const std::string& rootName, bool rootActive,
                      std::string& error) {
        // The scope lasts until Build returns, so objects are not awakened between the two passes,
        // when they would still lack their field values.
        World::BuildScope scope(world_);
        const auto& nodes = document_->nodes();
        GameObject* root = nullptr;
        for (int i = top_; i < static_cast<int>(nodes.size()); ++i) {
            if (!InSubtree(i)) continue;
            const Node& node = nodes[static_cast<std::size_t>(i)];
            // The parent's entry was filled earlier in this same loop, as parents have lower
            // indices than their children.
            GameObject* under =
                i == top_ ? parent : (*objects_)[static_cast<std::size_t>(node.parent)].Get();
            GameObject& object = world_.CreateObject(i == top_ ? rootName : node.name, under);
            object.SetTag(node.tag);
            if (!(i == top_ ? rootActive : node.active)) object.SetActive(false);
            for (const auto& component : node.components) component.type->AddTo(object);
            // Added after the document's components, so that it does not shift their positions:
            // the second pass matches components by index.
            object.AddComponent<LayoutSource>(document_, i, objects_);
            (*objects_)[static_cast<std::size_t>(i)] = &object;
            if (i == top_) root = &object;
        }
        for (int i = top_; i < static_cast<int>(nodes.size()); ++i) {
            if (!InSubtree(i)) continue;
            const Node& node = nodes[static_cast<std::size_t>(i)];
            GameObject& object = *(*objects_)[static_cast<std::size_t>(i)];
            for (std::size_t k = 0; k < node.components.size(); ++k) {
                const auto& component = node.components[k];
                Component& live = *object.components()[k];
                for (const auto& [field, value] : component.fields) {
                    // The builder passes itself as the scope, through which a field can look up
                    // objects and bind handlers in this build's map.
                    std::string problem = field->apply(live, value, *this);
                    if (problem.empty()) continue;
                    error = Where(document_->source(), node.path) + ": " + component.type->name() +
                            "." + field->name + ": " + problem;
                    // Destroying the top object takes the partly wired subtree with it, so a
                    // failed build leaves no objects in the world.
                    world_.DestroyImmediate(*root);
                    return nullptr;
                }
            }
        }
        return root;
    }

    // Null has two meanings: with an error text the path did not resolve, and without one the node
    // exists but its map entry is empty, for instance because that object has since been
    // destroyed.
    GameObject* FindObject(std::string_view path, std::string& error) const override {
        const int index = document_->FindNode(path, error);
        if (index < 0) return nullptr;
        return (*objects_)[static_cast<std::size_t>(index)].Get();
    }

    std::function<void(const void*)> BindHandler(std::string_view text,
                                                 const std::type_info* argType,
                                                 std::string& error) const override {
        HandlerSpec spec;
        if (!SplitHandler(text, spec)) {
            error = "'" + std::string(text) + "' is not \"Path:TypeName.Handler\"";
            return {};
        }
        GameObject* target = FindObject(spec.path, error);
        if (!target) {
            // FindNode leaves error untouched on success, so an empty text here means that the
            // path was valid but its object is missing.
            if (error.empty()) error = "the object of '" + std::string(text) + "' is gone";
            return {};
        }
        const ComponentType* type = ComponentRegistry::Find(spec.type);
        const HandlerInfo* handler = type ? type->FindHandler(spec.handler) : nullptr;
        if (!handler) {
            error = "unknown handler '" + std::string(text) + "'";
            return {};
        }
        Component* component = type->FindOn(*target);
        if (!component) {
            error = "object '" + target->name() + "' has no " + type->name();
            return {};
        }
        // A handler without an argument fits any event. One with an argument needs an event of
        // exactly that type, so a string handler is refused both by an event of int and by one
        // that gives nothing.
        if (handler->argType && (!argType || *handler->argType != *argType)) {
            error = "the handler '" + std::string(text) +
                    "' takes an argument that this event does not give";
            return {};
        }
        // The callback holds a Ref and tests it at each call, so an event raised after the
        // component is gone does nothing.
        Ref<Component> ref(component);
        auto call = handler->call;
        return [ref, call](const void* arg) {
            if (Component* c = ref.Get()) call(*c, arg);
        };
    }

  private:
    // Follows parent links upwards until it meets top_ or passes the root. With top_ 3, a node 5
    // whose parent is 4, itself a child of 3, is inside; a child of node 1 is not.
    bool InSubtree(int index) const {
        const auto& nodes = document_->nodes();
        for (int i = index; i >= 0; i = nodes[static_cast<std::size_t>(i)].parent)
            if (i == top_) return true;
        return false;
    }

    World& world_;
    std::shared_ptr<const LayoutDocument> document_;
    int top_;
    std::shared_ptr<ObjectMap> objects_;
};

// Accepts relative paths with plain parts, such as "PopUp/Bonus", and refuses "", "/a", "a//b",
// "../a" and any backslash, so that names cannot climb out of the root folder by "..".
bool SafeLayoutPath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // The bound includes size() so that a trailing slash is seen: in "a/" the second round starts
    // at 2 and finds an empty part. After the last part start is size() + 1 and the loop ends.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

// LayoutDocument ---------------------------------------------------------------------------------

std::shared_ptr<const LayoutDocument> LayoutDocument::Parse(std::string_view text,
                                                            std::string source,
                                                            std::string& error) {
    Json json;
    try {
        json = Json::parse(text.begin(), text.end());
    } catch (const Json::exception& e) {
        error = source + ": not a valid JSON document: " + e.what();
        return nullptr;
    }
    auto document = std::shared_ptr<LayoutDocument>(new LayoutDocument());
    // Copied before the next statement moves source into the parser, which needs its own copy for
    // error texts.
    document->source_ = source;
    Parser parser(std::move(source), document->nodes_);
    if (!parser.ParseNode(json, -1, "", 0)) {
        error = parser.error();
        return nullptr;
    }
    // Assigning the result also clears any text the caller's error held before, so it is empty
    // after a successful parse.
    error = CheckNames(*document);
    if (!error.empty()) return nullptr;
    return document;
}

std::shared_ptr<const LayoutDocument> LayoutDocument::ReadFile(const std::filesystem::path& file,
                                                               std::string source,
                                                               std::string& error) {
    // Binary mode hands the bytes to the JSON parser without line end conversion.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = source + ": cannot read " + file.string();
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), std::move(source), error);
}

// Walks down from the root, matching one name per level, so "A/B" looks for "A" among the root's
// children and then "B" among those of "A". A trailing slash yields an empty name, which no parsed
// node has, and so fails.
int LayoutDocument::FindNode(std::string_view path, std::string& error) const {
    if (path.empty() || path == ".") return 0;
    int current = 0;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        int found = -1;
        for (int child : nodes_[static_cast<std::size_t>(current)].children) {
            if (nodes_[static_cast<std::size_t>(child)].name != part) continue;
            // The search goes on after a match to detect siblings with equal names. Such siblings
            // are allowed in a document and matter only when a path passes through them.
            if (found >= 0) {
                error = "the path '" + std::string(path) + "' is ambiguous: two objects named '" +
                        std::string(part) + "'";
                return -1;
            }
            found = child;
        }
        if (found < 0) {
            error = "no object at '" + std::string(path) + "'";
            return -1;
        }
        current = found;
        start = end + 1;
    }
    return current;
}

// Building ---------------------------------------------------------------------------------------

GameObject* Instantiate(World& world, const std::shared_ptr<const LayoutDocument>& document,
                        GameObject* parent, std::string* error) {
    if (!document) {
        if (error) *error = "no document";
        return nullptr;
    }
    // Starts with an empty entry per node; Build fills them all, since it begins at the root.
    auto objects = std::make_shared<ObjectMap>(document->nodes().size());
    const Node& root = document->nodes().front();
    TreeBuilder builder(world, document, 0, objects);
    std::string problem;
    GameObject* object = builder.Build(parent, root.name, root.active, problem);
    if (!object) {
        Log::Error(problem);
        if (error) *error = problem;
    }
    return object;
}

std::string Verify(const std::shared_ptr<const LayoutDocument>& document) {
    if (!document) return "no document";
    World scratch;
    GameObject& holder = scratch.CreateObject("LayoutCheck");
    // The tree hangs below this inactive object, so passing true for the root's own state does not
    // make it active in the hierarchy.
    holder.SetActive(false);
    auto objects = std::make_shared<ObjectMap>(document->nodes().size());
    TreeBuilder builder(scratch, document, 0, objects);
    std::string problem;
    // The returned object is not needed: problem stays empty on success, and the scratch world
    // disposes of the tree on return.
    builder.Build(&holder, document->rootName(), true, problem);
    return problem;
}

GameObject* Clone(GameObject& original, GameObject* parent) {
    const auto* source = original.GetComponent<LayoutSource>();
    if (!source) {
        Log::Error("'" + original.name() + "' was not built from a layout");
        return nullptr;
    }
    // A copy of the map, not the shared one: Build overwrites the entries of the cloned subtree
    // and leaves the rest on the original's objects. Cloning node 2 with its child 3 replaces
    // entries 2 and 3, while 0 and 1 still resolve as before. Writing to the shared map would
    // redirect later clones of the original.
    auto objects = std::make_shared<ObjectMap>(*source->objects);
    TreeBuilder builder(original.world(), source->document, source->node, objects);
    std::string problem;
    // The name and active state are read from the live original, so changes made to these since
    // the build carry over, unlike changes to field values.
    GameObject* copy = builder.Build(parent, original.name(), original.activeSelf(), problem);
    if (!copy) Log::Error(problem);
    return copy;
}

// LayoutLibrary ----------------------------------------------------------------------------------

LayoutLibrary& LayoutLibrary::Instance() {
    static LayoutLibrary library;
    return library;
}

void LayoutLibrary::SetRoot(std::filesystem::path folder) {
    root_ = std::move(folder);
    // Cache keys are relative to the root, so entries from the old folder would answer for files
    // of the new one. Documents already handed out stay valid through their shared pointers.
    cache_.clear();
}

std::filesystem::path LayoutLibrary::FileOf(std::string_view path) const {
    // The extension is appended as text, so a dot in the last name survives: "a.b" becomes
    // "a.b.json".
    return root_ / (std::string(path) + ".json");
}

bool LayoutLibrary::Exists(std::string_view path) const {
    std::error_code ec;
    // The path is checked before the disk is touched, and the error_code overload turns a file
    // system error into false instead of an exception.
    return SafeLayoutPath(path) && std::filesystem::is_regular_file(FileOf(path), ec);
}

std::shared_ptr<const LayoutDocument> LayoutLibrary::Load(std::string_view path,
                                                          std::string* error) {
    // Paths enter the cache only after passing the checks below, so a hit needs none. Failures are
    // not cached, and the next call tries the disk again.
    auto cached = cache_.find(path);
    if (cached != cache_.end()) return cached->second;
    std::string problem;
    if (!SafeLayoutPath(path)) {
        problem = "'" + std::string(path) + "' is not a layout path";
        Log::Error(problem);
    } else if (!Exists(path)) {
        problem = "no layout at '" + std::string(path) + "'";
    } else if (auto document = LayoutDocument::ReadFile(FileOf(path), std::string(path), problem)) {
        cache_.emplace(std::string(path), document);
        return document;
    } else {
        Log::Error(problem);
    }
    // Written on failure alone; after a success the caller's text is unchanged.
    if (error) *error = problem;
    return nullptr;
}

std::vector<std::string> LayoutLibrary::AllPaths() const {
    std::vector<std::string> paths;
    std::error_code ec;
    // A missing or unreadable root sets ec, which skips the loop and gives an empty list.
    std::filesystem::recursive_directory_iterator it(root_, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Reverses FileOf: <root>/PopUp/Bonus.json becomes "PopUp/Bonus", with forward slashes on
        // each platform, ready to be passed to Load.
        std::filesystem::path relative = it->path().lexically_relative(root_);
        relative.replace_extension();
        paths.push_back(relative.generic_string());
    }
    // Directory iteration has no specified order, so sorting makes the result repeatable.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace engine::ui
