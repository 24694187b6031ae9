/*
 * Checks that copying a live node tree gives an independent twin: same shape and registered
 * values, references into the tree redirected to the twin, hooks run as for a new node. The
 * fixture loads a small tree from JSON under a canvas, lets it start, and the tests then copy that
 * row and compare. A probe component holding several shapes of reference reports its hooks through
 * a shared journal pointer, which has to be aimed at the fixture's list before loading and is
 * cleared at teardown. The probe has to be registered before the JSON that names it is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UIContent.h"

namespace {

struct Link {
  engine::Handle<engine::Node> target;
  float weight = 0.0f;
};

// Not owned. It is null outside a running test, and hooks that fire then leave no note.
std::vector<std::string>* journal = nullptr;

// References of every shape, and a note of each hook with what it saw.
class CopyProbe : public engine::Component {
 public:
  int count = 0;
  std::string tag;
  engine::Handle<engine::Node> inside;
  engine::Handle<engine::Node> outside;
  engine::Handle<CopyProbe> peer;
  std::vector<engine::Handle<engine::Node>> list;
  Link link;
  // Left out of the field table on purpose: a copy has to show the default 0 whatever the source
  // holds.
  int notRegistered = 0;

  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnStarted() override { Note("started"); }

 private:
  void Note(const char* hook) {
    // Every field is in place before the first hook of a copy.
    const engine::Node* target = inside.get();
    // Gives "row:created inside=Canvas/Row/Label" when the handle resolves and plain
    // "icon:created" when it is empty. The tag and the path in the created note show that both
    // fields were filled before that hook ran.
    if (journal) journal->push_back(tag + ":" + hook + (target ? " inside=" + target->Path() : ""));
  }
};

// Has no registration, so a copy of its node has to do without it.
class Unlisted : public engine::Component {};

// The lambda runs while this variable is initialized, which registers both types before a fixture
// loads anything. The bool exists to give that call a place to run.
const bool registerProbe = [] {
  engine::RegisterStruct<Link>([](engine::FieldTable<Link>& f) {
    f.Field("target", &Link::target);
    f.Field("weight", &Link::weight);
  });
  engine::RegisterComponent<CopyProbe>(engine::ComponentRegistry::Instance(), "CopyProbe", [](engine::FieldTable<CopyProbe>& f) {
    f.Field("count", &CopyProbe::count);
    f.Field("tag", &CopyProbe::tag);
    f.Field("inside", &CopyProbe::inside);
    f.Field("outside", &CopyProbe::outside);
    f.Field("peer", &CopyProbe::peer);
    f.Field("list", &CopyProbe::list);
    f.Field("link", &CopyProbe::link);
  });
  return true;
}();

class InstantiateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // This setting is static and outlives a test, so it is set here rather than taken from
    // whatever ran before.
    engine::Canvas::SetScreenSize({1080, 1920});
    journal = &events;
    // Created before the tree so that "/Other" names an existing node when the row's references
    // are resolved.
    other = engine.activeScene().CreateNode("Other");
    // In reference fields "" is the node that holds the component, "Icon" is a path below it, and
    // a leading slash starts at the scene root. A component reference such as peer names the node
    // that carries the component.
    const auto tree = engine::Json::parse(R"({
      "name": "Row", "layer": 5, "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0, 1],
                                          "sizeDelta": [-20, 120], "anchoredPosition": [10, -30]},
      "components": [{"type": "CopyProbe", "tag": "row", "count": 3, "inside": "Label", "outside": "/Other",
                      "peer": "Icon", "list": ["", "Icon", "/Other"], "link": {"target": "Icon", "weight": 2}}],
      "children": [
        {"name": "Icon", "rect": {"sizeDelta": [64, 64]},
         "components": [{"type": "Image", "color": "#FF000080", "raycastTarget": false},
                        {"type": "CopyProbe", "tag": "icon", "enabled": false}]},
        {"name": "Label", "active": false, "components": [{"type": "TextLabel", "text": "12", "fontSize": 40}],
         "children": [{"name": "Shadow"}]}
      ]
    })");
    canvas = engine.activeScene().CreateNode("Canvas");
    canvas->AddComponent<engine::Canvas>();
    row = engine::InstantiateTree(tree, "Row.json", engine.activeScene(), canvas, nullptr);
    ASSERT_NE(row, nullptr);
    // The tree is loaded without an asset store, so the sprite is assigned by hand. It gives the
    // copy a shared resource to keep.
    row->Find("Icon")->GetComponent<engine::Image>()->sprite = std::make_shared<engine::Sprite>();
    engine.Step(1 / 60.0f);  // the source has started
    // Drops the source's own hooks, so the exact comparisons in the tests see just those of the
    // copies.
    events.clear();
  }
  void TearDown() override { journal = nullptr; }

  static const engine::RectTransform& RT(const engine::Node* node) {
    // The cast is unchecked: pass a node whose transform is a rect, as the test confirms with
    // IsRect() first.
    return static_cast<const engine::RectTransform&>(node->transform());
  }

  std::vector<std::string> events;
  engine::Engine engine;
  engine::Node* other = nullptr;
  engine::Node* canvas = nullptr;
  engine::Node* row = nullptr;
};

// The source is edited in memory first: a copy rebuilt from the JSON would show "12" and 3 instead
// of "99" and 7.
TEST_F(InstantiateTest, ACopyKeepsChildrenPlacementAndEveryRegisteredField) {
  // Values changed after loading are what the copy takes.
  row->Find("Label")->GetComponent<engine::TextLabel>()->text = "99";
  row->GetComponent<CopyProbe>()->count = 7;
  row->GetComponent<CopyProbe>()->notRegistered = 5;

  engine::Node* copy = engine::Instantiate(*row, canvas);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, row);
  EXPECT_EQ(copy->parent(), canvas);
  EXPECT_EQ(copy->name(), "Row");
  EXPECT_EQ(copy->layer(), 5);
  ASSERT_EQ(copy->childCount(), 2u);
  EXPECT_EQ(copy->GetChild(0)->name(), "Icon");
  EXPECT_EQ(copy->GetChild(1)->name(), "Label");
  ASSERT_NE(copy->Find("Label/Shadow"), nullptr);
  EXPECT_FALSE(copy->Find("Label")->activeSelf());

  ASSERT_TRUE(copy->transform().IsRect());
  EXPECT_EQ(RT(copy).anchorMin(), glm::vec2(0, 1));
  EXPECT_EQ(RT(copy).anchorMax(), glm::vec2(1, 1));
  EXPECT_EQ(RT(copy).pivot(), glm::vec2(0, 1));
  EXPECT_EQ(RT(copy).sizeDelta(), glm::vec2(-20, 120));
  EXPECT_EQ(RT(copy).anchoredPosition(), glm::vec2(10, -30));
  EXPECT_EQ(RT(copy->Find("Icon")).rect().size(), glm::vec2(64, 64));

  const auto* label = copy->Find("Label")->GetComponent<engine::TextLabel>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "99");
  EXPECT_EQ(label->fontSize, 40);
  const auto* image = copy->Find("Icon")->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->sprite, row->Find("Icon")->GetComponent<engine::Image>()->sprite);
  // The comparison above would also hold if both sprites were null, so that case is ruled out
  // here.
  ASSERT_NE(image->sprite, nullptr);
  // The last byte of #FF000080 is alpha: hex 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_FLOAT_EQ(image->color.a, 128 / 255.0f);
  EXPECT_FALSE(image->raycastTarget);

  const auto* probe = copy->GetComponent<CopyProbe>();
  EXPECT_EQ(probe->count, 7);
  EXPECT_EQ(probe->tag, "row");
  EXPECT_EQ(probe->notRegistered, 0) << "only registered fields are copied";
  EXPECT_FALSE(copy->Find("Icon")->GetComponent<CopyProbe>()->enabled());
}

TEST_F(InstantiateTest, ReferencesIntoTheTreePointAtTheCopiesAndOthersStay) {
  engine::Node* copy = engine::Instantiate(*row, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), nullptr) << "a scene root, as asked";
  const auto* probe = copy->GetComponent<CopyProbe>();
  EXPECT_EQ(probe->inside.get(), copy->Find("Label"));
  EXPECT_EQ(probe->outside.get(), other);
  EXPECT_EQ(probe->peer.get(), copy->Find("Icon")->GetComponent<CopyProbe>());
  ASSERT_EQ(probe->list.size(), 3u);
  // The source's "" entry points at the row itself, the root of what is copied, so it has to
  // become the copy's root.
  EXPECT_EQ(probe->list[0].get(), copy);
  EXPECT_EQ(probe->list[1].get(), copy->Find("Icon"));
  EXPECT_EQ(probe->list[2].get(), other);
  EXPECT_EQ(probe->link.target.get(), copy->Find("Icon")) << "inside registered structs too";
  EXPECT_FLOAT_EQ(probe->link.weight, 2.0f);

  const auto* source = row->GetComponent<CopyProbe>();
  EXPECT_EQ(source->inside.get(), row->Find("Label")) << "the source is untouched";
}

TEST_F(InstantiateTest, HooksRunAsForANewNodeOnceEveryFieldIsInPlace) {
  engine::Node* copy = engine::Instantiate(*row, canvas);
  // Created and enabled run inside Instantiate, parent before child. Started is missing here
  // because it waits for the next engine step, which the second half of the test takes.
  EXPECT_EQ(events, (std::vector<std::string>{"row:created inside=Canvas/Row/Label", "row:enabled inside=Canvas/Row/Label",
                                              "icon:created"}))
      << "the disabled probe is created but not enabled";
  events.clear();
  engine.Step(1 / 60.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"row:started inside=Canvas/Row/Label"}));

  // An inactive source gives an inactive copy whose hooks wait for activation.
  row->SetActive(false);
  events.clear();
  engine::Node* idle = engine::Instantiate(*row, canvas);
  EXPECT_FALSE(idle->activeSelf());
  EXPECT_TRUE(events.empty());
  idle->SetActive(true);
  // Three hooks, as for the active copy above. No step has run since activation, so a start would
  // show up as a fourth.
  EXPECT_EQ(events.size(), 3u);
  EXPECT_NE(copy, idle);
}

TEST_F(InstantiateTest, ACopyPlacedInsideItsSourceIsNotCopiedAgain) {
  engine::Node* label = row->Find("Label");
  // The new parent lies inside the tree being copied. Walking the live children after attaching
  // the copy would meet the copy under Label and descend into it.
  engine::Node* copy = engine::Instantiate(*row, label);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), label);
  // Shadow and the new copy.
  EXPECT_EQ(label->childCount(), 2u);
  EXPECT_EQ(copy->Find("Label")->childCount(), 1u) << "only the shadow: the copy did not copy itself";
}

TEST_F(InstantiateTest, UnregisteredComponentsAreLeftOutWithOneLine) {
  row->AddComponent<Unlisted>();
  // Capturing starts after the component is added, so the count covers the copying alone.
  engine::CaptureLog log;
  engine::Node* copy = engine::Instantiate(*row, canvas);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Unlisted>(), nullptr);
  EXPECT_NE(copy->GetComponent<CopyProbe>(), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("not registered"));

  // Destroyed at once, without waiting for a step, so the row's handle is already empty when it is
  // copied.
  engine::DestroyImmediate(other);
  engine::Node* after = engine::Instantiate(*row, canvas);
  EXPECT_EQ(after->GetComponent<CopyProbe>()->outside.get(), nullptr) << "a reference to a destroyed node stays empty";
}

}  // namespace
