// Finding components by class or interface on an object, its parents or its children (self first, depth first,
// in child order, with or without inactive objects), objects by path and by name.
#include <gtest/gtest.h>

#include "Probe.h"
#include "engine/scene/Runtime.h"

namespace borl::test {
namespace {

using engine::Object;

struct Marked {
  virtual ~Marked() = default;
  virtual std::string Mark() const = 0;
};

class Tagged : public engine::Component, public Marked {
 public:
  explicit Tagged(std::string mark) : mark_(std::move(mark)) {}
  std::string Mark() const override { return mark_; }

 private:
  std::string mark_;
};

class Other : public engine::Component {};

template <class T>
std::vector<std::string> Marks(const std::vector<T*>& found) {
  std::vector<std::string> out;
  for (T* t : found) out.push_back(t->Mark());
  return out;
}

// root (root)
//   a (a1, a2)
//     a/x (x) [inactive]
//       a/x/deep (deep)
//     a/y (y)
//   b (no marks, Other)
//     b/z (z)
class Lookup : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    root = &Object::Create("root");
    root->Add<Tagged>("root");
    Object& a = root->AddChild("a");
    a.Add<Tagged>("a1");
    a.Add<Other>();
    a.Add<Tagged>("a2");
    x = &a.AddChild("x");
    x->Add<Tagged>("x");
    deep = &x->AddChild("deep");
    deep->Add<Tagged>("deep");
    a.AddChild("y").Add<Tagged>("y");
    Object& b = root->AddChild("b");
    b.Add<Other>();
    b.AddChild("z").Add<Tagged>("z");
    x->SetActive(false);
  }
  Object* root = nullptr;
  Object* x = nullptr;
  Object* deep = nullptr;
};

TEST_F(Lookup, OnTheObjectByClassOrInterface) {
  Object& a = *root->Find("a");
  EXPECT_EQ(a.Get<Tagged>()->Mark(), "a1");
  EXPECT_EQ(a.Get<Marked>()->Mark(), "a1");
  EXPECT_NE(a.Get<Other>(), nullptr);
  EXPECT_EQ(Marks(a.GetAll<Marked>()), (std::vector<std::string>{"a1", "a2"}));
  EXPECT_EQ(root->Find("b")->Get<Marked>(), nullptr);
  // An inactive object's components stay readable.
  EXPECT_EQ(x->Get<Marked>()->Mark(), "x");
}

TEST_F(Lookup, AnswersFollowComponentsThatComeAndGo) {
  Object& a = *root->Find("a");
  Object& b = *root->Find("b");
  // Asked again and again, by class and by interface, before and after each change.
  ASSERT_EQ(a.Get<Tagged>()->Mark(), "a1");
  ASSERT_EQ(a.Get<Marked>()->Mark(), "a1");
  ASSERT_EQ(b.Get<Marked>(), nullptr);

  a.Get<Tagged>()->DestroyImmediate();
  EXPECT_EQ(a.Get<Marked>()->Mark(), "a2");
  EXPECT_EQ(a.Get<Tagged>()->Mark(), "a2");
  EXPECT_NE(a.Get<Other>(), nullptr);

  // Destroyed at the end of the frame: found until then, the next one after.
  a.Get<Tagged>()->Destroy();
  EXPECT_EQ(a.Get<Marked>()->Mark(), "a2");
  Step();
  EXPECT_EQ(a.Get<Marked>(), nullptr);
  a.Add<Tagged>("a3");
  EXPECT_EQ(a.Get<Tagged>()->Mark(), "a3");
  EXPECT_EQ(a.Get<Marked>()->Mark(), "a3");

  // A type that found nothing finds what joins later.
  b.Get<Other>()->DestroyImmediate();
  EXPECT_EQ(b.Get<Other>(), nullptr);
  b.Add<Tagged>("b");
  EXPECT_EQ(b.Get<Marked>()->Mark(), "b");
  b.Add<Other>();
  EXPECT_NE(b.Get<Other>(), nullptr);
}

TEST_F(Lookup, InChildrenSelfFirstDepthFirstInChildOrder) {
  EXPECT_EQ(Marks(root->GetAllInChildren<Marked>()), (std::vector<std::string>{"root", "a1", "a2", "y", "z"}));
  EXPECT_EQ(Marks(root->GetAllInChildren<Marked>(true)),
            (std::vector<std::string>{"root", "a1", "a2", "x", "deep", "y", "z"}));
  EXPECT_EQ(root->GetInChildren<Marked>()->Mark(), "root");
  EXPECT_EQ(root->Find("b")->GetInChildren<Marked>()->Mark(), "z");
  EXPECT_EQ(x->GetInChildren<Marked>(), nullptr);
  EXPECT_EQ(x->GetInChildren<Marked>(true)->Mark(), "x");
  root->Find("a/y")->SetSiblingIndex(0);
  EXPECT_EQ(Marks(root->Find("a")->GetAllInChildren<Marked>(true)),
            (std::vector<std::string>{"a1", "a2", "y", "x", "deep"}));
}

TEST_F(Lookup, InParentsSelfFirstPassingOverInactive) {
  EXPECT_EQ(root->Find("b/z")->GetInParent<Marked>()->Mark(), "z");
  EXPECT_NE(root->Find("b/z")->GetInParent<Other>(), nullptr);
  // deep and x are inactive: passed over unless asked for.
  EXPECT_EQ(deep->GetInParent<Marked>()->Mark(), "a1");
  EXPECT_EQ(deep->GetInParent<Marked>(true)->Mark(), "deep");
  deep->Get<Tagged>()->DestroyImmediate();
  EXPECT_EQ(deep->GetInParent<Marked>(true)->Mark(), "x");
}

TEST_F(Lookup, ChildByPathAndObjectByName) {
  EXPECT_EQ(root->Find("a/x/deep"), deep);
  EXPECT_EQ(root->Find("a/x")->Find("deep"), deep);
  EXPECT_EQ(root->Find("a/missing"), nullptr);
  EXPECT_EQ(root->Find("a/x/deep/further"), nullptr);
  EXPECT_EQ(root->Find(""), root);
  EXPECT_EQ(root->FindChild("b"), root->Find("b"));
  EXPECT_EQ(root->FindChild("y"), nullptr);

  EXPECT_EQ(runtime().Find("y"), root->Find("a/y"));
  EXPECT_EQ(runtime().Find("deep"), nullptr) << "the name search finds active objects only";
  Object& second = Object::Create("y");
  EXPECT_EQ(runtime().Find("y"), &second) << "roots come before children";
}

TEST_F(Lookup, RootOrderCanBeChanged) {
  Object& second = Object::Create("y");
  second.Add<Tagged>("second");
  EXPECT_EQ(second.SiblingIndex(), 1u);
  second.SetSiblingIndex(0);
  EXPECT_EQ(second.SiblingIndex(), 0u);
  EXPECT_EQ(&runtime().RootAt(0), &second);
  EXPECT_EQ(runtime().FindFirst<Marked>()->Mark(), "second");
  second.SetSiblingIndex(99);
  EXPECT_EQ(&runtime().RootAt(1), &second);
}

TEST_F(Lookup, AcrossTheSceneAndUntilDestruction) {
  Object& other = Object::Create("other");
  other.Add<Tagged>("other");
  EXPECT_EQ(Marks(runtime().FindAll<Marked>()), (std::vector<std::string>{"root", "a1", "a2", "y", "z", "other"}));
  EXPECT_EQ(runtime().FindAll<Marked>(true).size(), 8u);
  EXPECT_EQ(runtime().FindFirst<Marked>(), root->Get<Marked>());

  // A pending destruction is still found until the end of the frame; then a reference through an interface
  // empties like any other.
  engine::Ref<Marked> marked = root->Get<Marked>();
  root->Destroy();
  EXPECT_TRUE(marked);
  EXPECT_EQ(runtime().FindFirst<Marked>()->Mark(), "root");
  EXPECT_EQ(runtime().Find("y"), root->Find("a/y"));
  Step();
  EXPECT_EQ(Marks(runtime().FindAll<Marked>(true)), (std::vector<std::string>{"other"}));
  EXPECT_FALSE(marked);
  EXPECT_EQ(runtime().Find("y"), nullptr);
}

}  // namespace
}  // namespace borl::test
