/*
 * Checks how JSON layout documents become object trees, from parsing and its errors to wiring,
 * waking, cloning and loading by path. Small test components are registered under the names the
 * documents use, and they record what was wired, called and woken. Parse settles names and paths,
 * Verify also finds the problems of the built tree without touching the fixture's world, and
 * Instantiate builds and wakes the objects. Registration has to come before parsing, since an
 * unknown type name already fails there.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/ComponentRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "support/LogCapture.h"

using engine::Component;
using engine::GameObject;
using engine::Ref;
using engine::ui::Button;
using engine::ui::ComponentRegistry;
using engine::ui::LayoutDocument;
using engine::ui::Text;

namespace {

// Object names in the order in which their components woke, one entry for each Greeter or Marker.
// The list outlives a single test, so SetUp empties it.
std::vector<std::string> awakeOrder;

enum class Mood { Calm, Angry };

// Offers the kinds of field a layout can fill: references to a component and to an object, a list
// of references, a number, a string and an enum. Its two handlers, one without and one with an
// argument, record their calls.
class Greeter : public Component {
  public:
    Ref<Text> label;
    Ref<GameObject> panel;
    std::vector<Ref<Button>> buttons;
    float speed = 10;
    std::string title;
    Mood mood = Mood::Calm;
    int closes = 0;
    std::vector<bool> toggles;
    // Taken during Awake, because after Instantiate nobody could tell whether the label was wired
    // before waking or after it.
    bool labelSeenInAwake = false;

    void OnClose() { ++closes; }
    void OnToggle(bool on) { toggles.push_back(on); }

  protected:
    void Awake() override {
        labelSeenInAwake = static_cast<bool>(label);
        awakeOrder.push_back(gameObject().name());
    }
};

// Put on several objects to make the waking order visible; it has no fields to fill.
class Marker : public Component {
  protected:
    void Awake() override { awakeOrder.push_back(gameObject().name()); }
};

// A part object a component holds: a layout sets its fields by the component's field names.
struct RowCaption {
    Ref<Text> text;
    int lines = 0;
};

class RowView : public Component {
  public:
    Ref<Text> label;
    // In the clone test this leads out of the copied row to the list above it, while label stays
    // inside the row.
    Ref<GameObject> owner;
    RowCaption caption;
};

// The strings are the keys and type names of the layouts below and also appear in the expected
// errors, so renaming one means changing both. It runs from SetUp, so the same types are
// registered again for each test of a process.
void RegisterTestTypes() {
    ComponentRegistry::Register<Greeter>("Greeter", [](engine::ui::Binder<Greeter>& b) {
        b.Field("label", &Greeter::label);
        b.Field("panel", &Greeter::panel);
        b.Field("buttons", &Greeter::buttons);
        b.Field("speed", &Greeter::speed);
        b.Field("title", &Greeter::title);
        // The layout gives the name and the field gets the value: "Angry" is stored as
        // Mood::Angry.
        b.Enum("mood", &Greeter::mood, {{"Calm", Mood::Calm}, {"Angry", Mood::Angry}});
        b.Handler("OnClose", &Greeter::OnClose);
        // Its bool fits a Toggle's onValueChanged but not a Button's onClick; the argument
        // mismatch case relies on that.
        b.Handler("OnToggle", &Greeter::OnToggle);
    });
    ComponentRegistry::Register<Marker>("Marker");
    ComponentRegistry::Register<RowView>("RowView", [](engine::ui::Binder<RowView>& b) {
        b.Field("label", &RowView::label);
        b.Field("owner", &RowView::owner);
        // Two member pointers lead to the value, first to the part in the component and then to
        // the field in the part. The layout sees one flat name.
        b.Field("captionText", &RowView::caption, &RowCaption::text);
        b.Field("captionLines", &RowView::caption, &RowCaption::lines);
    });
}

// Paths are read from the root object, so "Panel/Title" is found from Popup, and a handler with
// nothing before the colon is looked for on the root even when a deeper object names it. Close is
// inactive to show that it is left asleep. Its onClick is a list and that of Ok a single string,
// as both forms are accepted.
const char* kGoodLayout = R"({
  "name": "Popup", "rect": "stretch",
  "components": [
    { "type": "Greeter", "label": "Panel/Title", "panel": "Panel", "buttons": ["Panel/Close", "Panel/Ok"],
      "speed": 2.5, "title": "Hello", "mood": "Angry" },
    { "type": "Marker" }
  ],
  "children": [
    { "name": "Panel", "rect": { "sizeDelta": [600, 300] },
      "components": [ { "type": "Image", "color": "#102030" }, { "type": "Marker" } ],
      "children": [
        { "name": "Title", "components": [ { "type": "Text", "text": "Hi", "alignment": "MiddleCenter" },
                                           { "type": "Marker" } ] },
        { "name": "Close", "active": false,
          "components": [ { "type": "Button", "onClick": [":Greeter.OnClose"] }, { "type": "Marker" } ] },
        { "name": "Ok", "components": [ { "type": "Button", "onClick": ":Greeter.OnClose" },
                                        { "type": "Toggle", "onValueChanged": [":Greeter.OnToggle"] } ] }
      ] }
  ]
})";

class LayoutTest : public uitest::UiFixture {
  protected:
    void SetUp() override {
        // Comes before any Parse, which refuses type names it does not know.
        RegisterTestTypes();
        awakeOrder.clear();
    }

    // "test" is the document's name, which the error tests expect at the start of a message.
    std::shared_ptr<const LayoutDocument> Parse(const std::string& text, std::string& error) {
        return LayoutDocument::Parse(text, "test", error);
    }
};

TEST_F(LayoutTest, BuildsTheTreeWiresItAndThenWakesItInTreeOrder) {
    std::string error;
    auto document = Parse(kGoodLayout, error);
    ASSERT_TRUE(document) << error;
    GameObject* root = engine::ui::Instantiate(world, document);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Popup");
    auto* greeter = root->GetComponent<Greeter>();
    GameObject* panel = root->FindChild("Panel");
    ASSERT_TRUE(greeter && panel);
    // Pointers are compared, so a reference wired to another object's Text would be noticed.
    EXPECT_EQ(greeter->label.Get(), panel->FindChild("Title")->GetComponent<Text>());
    EXPECT_EQ(greeter->panel.Get(), panel);
    ASSERT_EQ(greeter->buttons.size(), 2u);
    EXPECT_EQ(greeter->buttons[1].Get(), panel->FindChild("Ok")->GetComponent<Button>());
    EXPECT_FLOAT_EQ(greeter->speed, 2.5f);
    EXPECT_EQ(greeter->title, "Hello");
    EXPECT_EQ(greeter->mood, Mood::Angry);
    EXPECT_TRUE(greeter->labelSeenInAwake) << "references are wired before any awake step";
    // "Popup" stands twice, for the Greeter and then the Marker on the root. Panel and Title add
    // one name each, parent before child, and Ok adds none because it has neither component.
    EXPECT_EQ(awakeOrder, (std::vector<std::string>{"Popup", "Popup", "Panel", "Title"}))
        << "the inactive Close button is not woken";
    EXPECT_FALSE(panel->FindChild("Close")->activeSelf());
    EXPECT_EQ(panel->FindChild("Title")->GetComponent<Text>()->alignment,
              engine::ui::TextAnchor::MiddleCenter);

    // Ok is the button whose handler is written as a single string, so this click also proves that
    // form.
    panel->FindChild("Ok")->GetComponent<Button>()->Click();
    panel->FindChild("Ok")->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    EXPECT_EQ(greeter->closes, 1);
    // The handler is given the toggle's new state, so one change to true leaves a single true.
    EXPECT_EQ(greeter->toggles, std::vector<bool>{true});
}

// A document with one fault and the error it must lead to. The test that holds the case decides at
// which stage the fault has to be found.
struct BrokenCase {
    const char* what;
    std::string layout;
    const char* message;  // part of the error
};

// Names the document reader checks by itself.
TEST_F(LayoutTest, UnknownNamesAndBrokenReferencesFailTheDocument) {
    // Each fault shows from the text and the registered names alone, so Parse returns null and no
    // tree is needed. In the ambiguous case two children are named "Twin", and a path that fits
    // both is refused instead of taking the first.
    const BrokenCase cases[] = {
        {"not JSON", R"({"name": "r",)", "not a valid JSON"},
        {"no name", R"({"components": []})", "non-empty \"name\""},
        {"unknown node key", R"({"name": "r", "childs": []})", "unknown node key 'childs'"},
        {"unknown type", R"({"name": "r", "components": [{"type": "Buton"}]})",
         "unknown component type 'Buton'"},
        {"unknown field", R"({"name": "r", "components": [{"type": "Text", "colour": "red"}]})",
         "Text has no field 'colour'"},
        {"unknown rect field", R"({"name": "r", "rect": {"size": [1, 2]}})",
         "RectTransform has no field 'size'"},
        {"missing object",
         R"({"name": "r", "components": [{"type": "Greeter", "label": "Nope/Title"}]})",
         "no object at 'Nope/Title'"},
        {"ambiguous path",
         R"({"name": "r", "components": [{"type": "Greeter", "panel": "Twin"}],
             "children": [{"name": "Twin"}, {"name": "Twin"}]})",
         "ambiguous"},
        {"unknown handler",
         R"({"name": "r", "components": [{"type": "Greeter"}, {"type": "Button", "onClick": [":Greeter.OnOpen"]}]})",
         "Greeter has no handler 'OnOpen'"},
        {"handler of an unknown type",
         R"({"name": "r", "components": [{"type": "Button", "onClick": [":Nope.OnClose"]}]})",
         "unknown component type 'Nope'"},
        {"malformed handler",
         R"({"name": "r", "components": [{"type": "Button", "onClick": ["OnClose"]}]})",
         "is not \"Path:TypeName.Handler\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.layout, error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // rfind with position 0 can only match at the very start, so this asks whether the error
        // begins with the document's name.
        EXPECT_EQ(error.rfind("test", 0), 0u) << "the error names the document: " << error;
    }
}

// Problems that show only when the tree is built: Verify finds them, Instantiate refuses them.
TEST_F(LayoutTest, ProblemsOfTheBuiltTreeFailVerifyAndInstantiate) {
    // These documents pass Parse, because their names and paths exist. The fault lies in what a
    // path leads to or in a value: "Panel" is found, for example, but carries no Greeter.
    const BrokenCase cases[] = {
        {"object without the component",
         R"({"name": "r", "components": [{"type": "Greeter", "label": ""}]})",
         "object 'r' has no engine.ui.Text"},
        {"handler target without the component",
         R"({"name": "r", "components": [{"type": "Button", "onClick": ["Panel:Greeter.OnClose"]}],
             "children": [{"name": "Panel"}]})",
         "object 'Panel' has no Greeter"},
        {"handler argument mismatch",
         R"({"name": "r", "components": [{"type": "Greeter"}, {"type": "Button", "onClick": [":Greeter.OnToggle"]}]})",
         "takes an argument"},
        {"wrong value", R"({"name": "r", "components": [{"type": "Text", "fontSize": "big"}]})",
         "Text.fontSize: expected a whole number"},
        {"unknown enum name",
         R"({"name": "r", "components": [{"type": "Text", "alignment": "Middle"}]})",
         "unknown value 'Middle'"},
    };
    // Stands outside the loop to gather the log lines of all cases for the count at the end.
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        std::string error;
        auto document = Parse(c.layout, error);
        ASSERT_TRUE(document) << c.what << ": " << error;
        // Verify returns the problem as text, and an empty text when it finds none.
        error = engine::ui::Verify(document);
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
        // Counted after Verify, so the comparison is about the objects Instantiate makes and must
        // take away again.
        const std::size_t before = world.ObjectCount();
        EXPECT_EQ(engine::ui::Instantiate(world, document), nullptr) << c.what;
        EXPECT_EQ(world.ObjectCount(), before)
            << c.what << ": a failed build leaves nothing behind";
    }
    const std::vector<std::string> logged = log.lines();
    // One line per case, although each document is both verified and instantiated: a problem is
    // logged once, not by both. It is an ASSERT because the first line is read next.
    ASSERT_EQ(logged.size(), std::size(cases));
    EXPECT_EQ(logged[0].rfind("test", 0), 0u) << logged[0];
}

TEST_F(LayoutTest, FieldsApplyInTheOrderOfTheBindStep) {
    // "text" sorts before "textComponent", and nothing is enabled to show the text later.
    std::string error;
    auto document = Parse(R"({
      "name": "Field", "active": false,
      "components": [ { "type": "InputField", "text": "abc", "textComponent": "Label" },
                      { "type": "Slider", "value": 50, "minValue": 10, "maxValue": 100 } ],
      "children": [ { "name": "Label", "components": [ { "type": "Text" } ] } ] })",
                          error);
    ASSERT_TRUE(document) << error;
    GameObject* root = engine::ui::Instantiate(world, document);
    ASSERT_TRUE(root);
    // The label shows "abc" only if the field knew its label when the text was set. In the order
    // of the names, the text would have come first.
    EXPECT_EQ(root->FindChild("Label")->GetComponent<Text>()->text, "abc");
    // 50 lies between 10 and 100 and must come through unchanged, whatever range the slider had
    // before the layout's limits were applied.
    EXPECT_EQ(root->GetComponent<engine::ui::Slider>()->value(), 50);
}

TEST_F(LayoutTest, FieldsOfAPartAreSetOnThePartAndCheckedLikeTheComponentsOwn) {
    std::string error;
    auto document = Parse(R"({
      "name": "Row",
      "components": [ { "type": "RowView", "captionText": "Caption", "captionLines": 2 } ],
      "children": [ { "name": "Caption", "components": [ { "type": "Text" } ] } ] })",
                          error);
    ASSERT_TRUE(document) << error;
    GameObject* root = engine::ui::Instantiate(world, document);
    ASSERT_TRUE(root);
    const auto* view = root->GetComponent<RowView>();
    EXPECT_EQ(view->caption.text.Get(), root->FindChild("Caption")->GetComponent<Text>());
    EXPECT_EQ(view->caption.lines, 2);

    // The expected error names captionLines, the key in the layout, and not lines, the field in
    // the part.
    const BrokenCase cases[] = {
        {"missing object",
         R"({"name": "r", "components": [{"type": "RowView", "captionText": "Nope"}]})",
         "no object at 'Nope'"},
        {"wrong value",
         R"({"name": "r", "components": [{"type": "RowView", "captionLines": "two"}]})",
         "RowView.captionLines: expected a whole number"},
    };
    testsupport::LogCapture log;
    for (const auto& c : cases) {
        std::string problem;
        auto broken = Parse(c.layout, problem);
        // The missing object already fails Parse, the wrong value only shows in Verify. The
        // problem is taken from whichever stage reports it.
        if (broken) problem = engine::ui::Verify(broken);
        EXPECT_NE(problem.find(c.message), std::string::npos) << c.what << ": " << problem;
    }
}

TEST_F(LayoutTest, VerifyBuildsWithoutWakingAnything) {
    std::string error;
    auto document = Parse(kGoodLayout, error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(engine::ui::Verify(document), "");
    // The Greeter and the active Markers would have left their names here if anything had woken.
    EXPECT_TRUE(awakeOrder.empty());
    // Whatever Verify builds for its check, none of it stays in the fixture's world.
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LayoutTest, CloneRemapsReferencesInsideTheCopyAndKeepsThoseOutside) {
    std::string error;
    // The row holds one reference of each kind: label to an object inside the row, owner to the
    // list outside it.
    auto document = Parse(R"({
      "name": "List",
      "children": [
        { "name": "Row", "active": false,
          "components": [ { "type": "RowView", "label": "Row/Label", "owner": "" } ],
          "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "template" } ] } ] }
      ] })",
                          error);
    ASSERT_TRUE(document) << error;
    GameObject* list = engine::ui::Instantiate(world, document);
    ASSERT_TRUE(list);
    GameObject* row = list->FindChild("Row");
    // Sets the row apart from its document, so the copy's text tells which of the two it was made
    // from.
    row->FindChild("Label")->GetComponent<Text>()->text = "changed at run time";

    GameObject* copy = engine::ui::Clone(*row, list);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, row);
    EXPECT_EQ(copy->name(), "Row");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), list);
    auto* view = copy->GetComponent<RowView>();
    // The copy points to its own label. Left on the original's, a change through the copy would
    // show in the template row.
    EXPECT_EQ(view->label.Get(), copy->FindChild("Label")->GetComponent<Text>());
    EXPECT_EQ(view->label->text, "template") << "a copy is made from the document";
    // The list is not part of what was copied, so the reference still leads to the same object.
    EXPECT_EQ(view->owner.Get(), list);

    // An object that did not come from a document has nothing to be copied from, and Clone answers
    // with null.
    GameObject& made = world.CreateObject("made in code");
    EXPECT_EQ(engine::ui::Clone(made), nullptr);
}

TEST_F(LayoutTest, LibraryFindsDocumentsByLayoutPathOnly) {
    // The process number keeps test runs going on at the same time out of each other's folders.
    const auto root =
        std::filesystem::temp_directory_path() / ("h6a-layouts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Skin/Layouts/PopUp");
    // The stream is a temporary, so the file is written and closed at the end of the statement,
    // before the library reads it.
    std::ofstream(root / "Skin/Layouts/PopUp/Message.json") << R"({"name": "Message"})";
    std::ofstream(root / "Skin/Layouts/PopUp/Broken.json") << R"({"name": )";
    auto& library = engine::ui::LayoutLibrary::Instance();
    library.SetRoot(root);

    std::string error;
    auto document = library.Load("Skin/Layouts/PopUp/Message", &error);
    ASSERT_TRUE(document) << error;
    EXPECT_EQ(document->rootName(), "Message");
    // The same pointer comes back, so the second call is answered from the cache.
    EXPECT_EQ(library.Load("Skin/Layouts/PopUp/Message"), document) << "read once";
    EXPECT_FALSE(library.Load("Skin/Layouts/PopUp/Missing", &error));
    EXPECT_NE(error.find("no layout"), std::string::npos) << error;
    EXPECT_FALSE(library.Load("Skin/Layouts/PopUp/Broken", &error));
    EXPECT_NE(error.find("not a valid JSON"), std::string::npos) << error;
    // Paths that are absolute, use a backslash or step upwards are refused. "Skin/../../x" begins
    // inside the root but would climb out of it: into Skin, back to the root, then to the folder
    // above.
    for (const char* unsafe : {"../etc/passwd", "/etc/passwd", "Skin/../../x", "Skin\\x", ""})
        EXPECT_FALSE(library.Load(unsafe)) << unsafe;
    // The listing goes by the files present, so the broken document is in it too. The paths come
    // without ".json", in the form Load takes.
    EXPECT_EQ(library.AllPaths(), (std::vector<std::string>{"Skin/Layouts/PopUp/Broken",
                                                            "Skin/Layouts/PopUp/Message"}));
    // The library is shared by the whole process, so it lets go of the folder before the folder is
    // deleted.
    library.SetRoot({});
    std::filesystem::remove_all(root);
}

}  // namespace
