/*
 * Runs the game one frame at a time: Frame() advances the clocks and then takes messages, physics
 * steps, updates, timed calls, routines, animation, destruction, scene loads and drawing in a
 * fixed order. Components reach it through Wake and Sleep, which pair the enable and disable hooks
 * and keep the update list and the start queue; DrainStarts empties that queue between phases.
 * Hooks may add, hide or destroy things while a list is being walked, so the loops here work on
 * moved-out lists, copies, Refs or nulled slots. Destruction has two stages: DestroyNow runs the
 * hooks and unlinks, and FreeTheDead releases the memory later.
 */
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Time.h"
#include "engine/system/Log.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

// When the check throws, the destructor does not run, so current_ keeps pointing at the runtime
// that already exists.
Runtime::Runtime() : routines_(std::make_unique<RoutineScheduler>(*this)) {
  if (current_ != nullptr) throw std::logic_error("only one runtime may exist at a time");
  current_ = this;
}

// Quit hooks run first, while the whole scene still stands. current_ is cleared last, because
// hooks and destructors run from here may still call Runtime::Current().
Runtime::~Runtime() {
  Quit();
  // Passes over persistent roots and gives up after a fixed number of rounds; the loop below takes
  // the roots that remain.
  TearDownScene(DestroyReason::Quit);
  // Persistent objects too.
  while (!roots_.empty()) DestroyNow(*roots_.back(), DestroyReason::Quit);
  // Ending a routine runs the destructors of its locals. Dead components are still allocated at
  // this point, so a local that points at one does not dangle yet.
  routines_->Clear();
  timedCalls_.clear();
  callsOf_.clear();
  FreeTheDead();
  // The list holds plain pointers, so clearing it destroys no module.
  modules_.clear();
  // Services go last, newest first: objects that used them are gone by now. Each leaves the list before it is
  // released, since its destructor may still look up the others.
  while (!services_.empty()) {
    auto last = std::move(services_.back().object);
    services_.pop_back();
    last.reset();
  }
  current_ = nullptr;
}

void* Runtime::FindServiceOf(const std::type_info& type) const {
  // Within one program a type has one type_info, so its address answers almost every time; telling two types
  // apart by name costs a string comparison for each service passed, and is left for a type_info from elsewhere.
  for (const ServiceSlot& s : services_) {
    if (s.type == &type) return s.object.get();
  }
  for (const ServiceSlot& s : services_) {
    if (*s.type == type) return s.object.get();
  }
  return nullptr;
}

// Throws rather than returning null. Code that may run without a runtime asks Exists() first, as
// the Time getters do.
Runtime& Runtime::Current() {
  if (current_ == nullptr) throw std::logic_error("no runtime exists");
  return *current_;
}

bool Runtime::Exists() {
  return current_ != nullptr;
}

void Runtime::ReportCaught(const char* where, const std::string& what) {
  // Counted before the listener is called, so a listener that reads the count finds this exception
  // included.
  ++caughtCount_;
  log::Error("exception in {}: {}", where, what);
  if (onCaught) onCaught(where, what);
}

void Runtime::Guard(const char* where, const std::function<void()>& work) {
  Guarded(where, work);
}

void Runtime::FreeTheDead() {
  // Releasing may destroy more; keep going until nothing is left. Components go before the objects they were on.
  while (!deadObjects_.empty() || !deadComponents_.empty()) {
    // Both lists are moved out before anything is released: a destructor that destroys something
    // more then appends to the member lists, not to the vector being cleared, and the loop takes
    // it in its next round.
    auto objects = std::move(deadObjects_);
    auto components = std::move(deadComponents_);
    deadObjects_.clear();
    deadComponents_.clear();
    components.clear();
    objects.clear();
  }
}

// RemoveFromUpdates leaves a null slot until the next compaction, so the size alone would count
// too many: five slots with two nulls give 3.
size_t Runtime::UpdatingCount() const {
  return updates_.size() - static_cast<size_t>(std::count(updates_.begin(), updates_.end(), nullptr));
}

void Runtime::SetTimeScale(float scale) {
  // NaN would pass through clamp, since its comparisons are false, and the next frame would turn
  // now_ into NaN for good. A negative scale becomes 0, so scaled time stops but does not run
  // backwards.
  if (std::isnan(scale)) throw std::invalid_argument("time scale must be a number");
  timeScale_ = std::clamp(scale, 0.0f, Time::kMaxScale);
}

// --- objects ---

Object& Runtime::NewRoot(std::string name) {
  auto object = std::make_unique<Object>(*this, std::move(name));
  Object& ref = *object;
  // During a scene build the object is only held. BuildScene wakes the held ones in this order
  // once the build function has returned.
  if (buildingScene_) {
    ref.held_ = true;
    sceneHeld_.emplace_back(&ref);
  }
  roots_.push_back(std::move(object));
  return ref;
}

void Runtime::AdoptRoot(std::unique_ptr<Object> object) {
  roots_.push_back(std::move(object));
}

// Hands ownership to the caller, who must put the object back into a tree; otherwise it is deleted
// with the returned pointer, without the hooks that DestroyNow runs.
std::unique_ptr<Object> Runtime::ReleaseRoot(Object& object) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == &object; });
  if (it == roots_.end()) throw std::logic_error("object is not a root");
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

// A component starts once in its life, and startQueued_ keeps it from standing in the queue twice.
// The queue holds Refs, so one destroyed while waiting reads as null in DrainStarts.
void Runtime::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  startQueue_.emplace_back(&c);
}

// A call made from inside a start hook returns at once and leaves the work to the outer loop. That
// loop rereads the size on each pass: if the queue is [A] and A's OnStart adds B, B starts in the
// same drain. Walking by index also survives a reallocation of the queue.
void Runtime::DrainStarts() {
  if (draining_) return;
  draining_ = true;
  while (startHead_ < startQueue_.size()) {
    Component* c = startQueue_[startHead_++].TryGet();
    if (c == nullptr) continue;
    c->startQueued_ = false;
    // A component hidden before its start waits until it is shown; enabling it queues it again.
    if (c->started_ || !c->IsActiveAndEnabled()) continue;
    // Set before the hook, so a component that disables and enables itself in OnStart is not
    // queued again.
    c->started_ = true;
    Guarded("OnStart", [c] { c->OnStart(); });
  }
  startQueue_.clear();
  startHead_ = 0;
  draining_ = false;
}

// Brings a component up as far as its state allows. On an inactive object nothing happens, so
// OnCreate waits for the first activation; a disabled component on an active object gets OnCreate
// but not OnEnable. Calling it again is harmless, since created_ and enableDelivered_ let each
// step through only once.
void Runtime::Wake(Component& c) {
  if (!c.IsAlive() || c.destroyed_ || !c.object_->ActiveInHierarchy()) return;
  if (!c.created_) {
    c.created_ = true;
    Guarded("OnCreate", [&c] { c.OnCreate(); });
    // The hook may have destroyed or hidden it; its memory stays valid until the end of the frame.
    if (!c.IsAlive() || c.destroyed_ || !c.object_->ActiveInHierarchy()) return;
  }
  if (!c.enabled_ || c.enableDelivered_) return;
  // Set, and the lists joined, before OnEnable runs: if that hook hides or destroys the component,
  // Sleep sees the flag, takes it off the update list and delivers the matching OnDisable.
  c.enableDelivered_ = true;
  AddToUpdates(c);
  QueueStart(c);
  Guarded("OnEnable", [&c] { c.OnEnable(); });
}

// Does nothing unless OnEnable was delivered, so OnDisable never comes unpaired. A waiting entry
// in the start queue is left there; DrainStarts drops it if the component is still hidden.
void Runtime::Sleep(Component& c) {
  if (!c.enableDelivered_) return;
  c.enableDelivered_ = false;
  RemoveFromUpdates(c);
  Guarded("OnDisable", [&c] { c.OnDisable(); });
}

void Runtime::AddToUpdates(Component& c) {
  // A slot of 0 or more means the component is already listed. One with ticks_ off never joins,
  // though it still gets its start hook.
  if (c.updateSlot_ >= 0 || !c.ticks_) return;
  c.updateSlot_ = static_cast<int>(updates_.size());
  updates_.push_back(&c);
}

void Runtime::RemoveFromUpdates(Component& c) {
  if (c.updateSlot_ < 0) return;
  // Nulled rather than erased, since RunComponentPhase may be walking the list by index. From [A,
  // B, C], removing B gives [A, null, C] and C keeps slot 2; compaction later moves C to slot 1.
  updates_[static_cast<size_t>(c.updateSlot_)] = nullptr;
  c.updateSlot_ = -1;
  updatesDirty_ = true;
}

// Only marks and queues; the hooks run in RunDestruction near the end of the frame. Asking twice
// queues it once.
void Runtime::QueueDestroy(Object& object) {
  if (object.destroyPending_) return;
  object.destroyPending_ = true;
  destroyObjects_.emplace_back(&object);
}

void Runtime::QueueDestroy(Component& component) {
  if (component.destroyPending_) return;
  component.destroyPending_ = true;
  destroyComponents_.emplace_back(&component);
}

void Runtime::DestroyNow(Component& c, DestroyReason reason) {
  if (!c.IsAlive() || c.destroyed_) return;
  c.destroyed_ = true;  // from here on nothing enables it again
  Sleep(c);
  c.StopAllRoutines();
  // A component that never got OnCreate gets no OnDestroy either. Refs to it still work inside the
  // hook, because Kill comes after it.
  if (c.created_) Guarded("OnDestroy", [&c, reason] { c.OnDestroy(reason); });
  c.Kill();
  // Its object may have gone to the dead list meanwhile; it is still allocated.
  auto& list = c.object_->components_;
  auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &c; });
  if (it != list.end()) {
    // Kept allocated because the component may be destroying itself from one of its own hooks,
    // which is still on the call stack.
    deadComponents_.push_back(std::move(*it));
    list.erase(it);
    // The cache of Get<T> holds raw pointers to components, so it must be emptied whenever one
    // leaves.
    c.object_->found_.clear();
  }
}

void Runtime::DestroyNow(Object& object, DestroyReason reason) {
  if (!object.IsAlive() || object.destroying_) return;
  // Read before destroying_ is set, because that flag makes the object read as inactive and the
  // disable hooks would be skipped.
  bool wasActive = object.ActiveInHierarchy();
  // From here on the subtree reads as inactive and takes no new children, components or parents.
  object.destroying_ = true;
  // Disable hooks first, for the whole subtree, while the tree is still intact.
  if (wasActive) object.Deactivate();
  // Children go first, last child first, then the components, last first. One that a hook has already begun
  // to destroy is passed over here and finishes its own destruction when that hook returns.
  std::vector<Ref<Object>> children;
  // Collected as Refs first, since each destroyed child erases itself from children_ and a hook
  // may destroy a sibling. Children A, B, C go in the order C, B, A.
  for (auto it = object.children_.rbegin(); it != object.children_.rend(); ++it) children.emplace_back(it->get());
  for (auto& child : children) {
    if (child) DestroyNow(*child, reason);
  }
  std::vector<Ref<Component>> components;
  for (auto it = object.components_.rbegin(); it != object.components_.rend(); ++it) components.emplace_back(it->get());
  for (auto& c : components) {
    if (c) DestroyNow(*c, reason);
  }
  // Refs to the object go empty only now, so the destroy hooks of its children and components
  // could still reach it.
  object.Kill();
  std::unique_ptr<Object> owned;
  if (object.parent_ != nullptr) {
    auto& siblings = object.parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& p) { return p.get() == &object; });
    if (it != siblings.end()) {
      owned = std::move(*it);
      siblings.erase(it);
    }
  } else {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& p) { return p.get() == &object; });
    if (it != roots_.end()) {
      owned = std::move(*it);
      roots_.erase(it);
    }
  }
  // Freed later by FreeTheDead, as a component whose hook is still running may use its object
  // after this returns.
  if (owned) deadObjects_.push_back(std::move(owned));
}

// --- scenes ---

void Runtime::RegisterScene(std::string name, std::function<void()> build) {
  scenes_.push_back(SceneDef{std::move(name), std::move(build)});
}

// The first match wins, so a second scene registered under the same name can be loaded only by its
// index.
int Runtime::SceneIndexOf(std::string_view name) const {
  for (size_t i = 0; i < scenes_.size(); ++i) {
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const std::string& Runtime::SceneName() const {
  // Gives the returned reference something lasting to refer to while no scene is loaded.
  static const std::string none;
  return sceneIndex_ >= 0 ? scenes_[static_cast<size_t>(sceneIndex_)].name : none;
}

void Runtime::LoadScene(std::string_view name) {
  int index = SceneIndexOf(name);
  if (index < 0) throw std::invalid_argument("no scene named '" + std::string(name) + "'");
  LoadScene(index);
}

// Only records the request; RunSceneLoad acts on it near the end of a frame. The latest request
// wins: this one drops a pending asynchronous load, and LoadSceneAsync drops a pending immediate
// one. A dropped SceneLoad is never marked done.
void Runtime::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) throw std::out_of_range("scene index out of range");
  pendingScene_ = buildIndex;
  pendingAsync_.reset();
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(std::string_view name) {
  int index = SceneIndexOf(name);
  if (index < 0) throw std::invalid_argument("no scene named '" + std::string(name) + "'");
  return LoadSceneAsync(index);
}

std::shared_ptr<SceneLoad> Runtime::LoadSceneAsync(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= SceneCount()) throw std::out_of_range("scene index out of range");
  auto load = std::make_shared<SceneLoad>();
  load->sceneIndex_ = buildIndex;
  load->startFrame_ = frameCount_;
  pendingAsync_ = load;
  pendingScene_ = -1;
  return load;
}

void Runtime::TearDownScene(DestroyReason reason) {
  tearingDown_ = true;
  // What destroy hooks make meanwhile belongs to the scene too, so it goes in a further round. A scene whose
  // hooks keep making objects stops after a few rounds rather than never.
  constexpr int kRounds = 8;
  for (int round = 0; round < kRounds; ++round) {
    // Taken as Refs, since destroying a root changes roots_ and its hooks may destroy another root
    // on the list.
    std::vector<Ref<Object>> doomed;
    for (auto& root : roots_) {
      if (!root->persistent_ && !root->destroying_) doomed.emplace_back(root.get());
    }
    if (doomed.empty()) break;
    for (auto& ref : doomed) {
      if (ref) DestroyNow(*ref, reason);
    }
  }
  tearingDown_ = false;
}

// Replaces the current scene: the old one is torn down and the modules told before the index
// changes, so SceneName() still gives the old name in unload hooks and the new one during the
// build.
void Runtime::BuildScene(int index) {
  TearDownScene(DestroyReason::SceneUnload);
  ForEachModule([](Module& m) { m.OnSceneUnloaded(); }, "scene unloaded");
  sceneIndex_ = index;
  sceneHeld_.clear();
  buildingScene_ = true;
  Guarded("scene build", [&] { scenes_[static_cast<size_t>(index)].build(); });
  buildingScene_ = false;
  // Wake what the build made, in the order it was made: first what is still a root, each with its subtree,
  // then any held object that the build moved under an object from outside it.
  auto held = std::move(sceneHeld_);
  sceneHeld_.clear();
  // All holds are lifted before anything wakes, so no hook of the first object meets another that
  // is still held.
  for (auto& ref : held) {
    if (ref) ref->held_ = false;
  }
  // The second pass meets the roots again; Wake ignores a component whose enable hook was already
  // delivered.
  for (bool rootsOnly : {true, false}) {
    for (auto& ref : held) {
      if (ref && (!rootsOnly || ref->Parent() == nullptr) && ref->ActiveInHierarchy()) ref->Activate();
    }
  }
  DrainStarts();
}

void Runtime::RunSceneLoad() {
  // Loads asked for while this one builds are kept for the next frame.
  if (pendingScene_ >= 0) {
    // The request is cleared before the build, so a load asked for by the new scene's hooks is not
    // lost.
    BuildScene(std::exchange(pendingScene_, -1));
    return;
  }
  if (!pendingAsync_) return;
  auto load = pendingAsync_;
  // A load asked for in frame 10 makes no progress in that frame. In frame 11 it reaches the held
  // value and, if allowActivation is set, the scene is built in that same frame; otherwise it is
  // asked again each frame.
  if (frameCount_ > load->startFrame_) load->progress_ = SceneLoad::kHeldProgress;
  if (load->progress_ < SceneLoad::kHeldProgress || !load->allowActivation) return;
  pendingAsync_.reset();
  BuildScene(load->sceneIndex_);
  load->progress_ = 1.0f;
  load->done_ = true;
}

// --- messages and posted work ---

void Runtime::SendMessage(std::string objectName, std::string method, std::string text, int number) {
  // Takes no lock, so it belongs on the thread that runs the frames; work from other threads comes
  // in through Post.
  messages_.push_back(Message{std::move(objectName), std::move(method), std::move(text), number});
}

void Runtime::Post(std::function<void()> work) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(work));
}

// Searches active objects only: first the roots, then depth first in child order. A root with the
// name therefore wins over a matching child of an earlier root.
Object* Runtime::Find(std::string_view name) const {
  std::vector<const Object*> stack;
  for (const auto& root : roots_) {
    if (root->ActiveInHierarchy() && root->Name() == name) return root.get();
  }
  // Pushed in reverse so that the first root is popped first; the children below follow the same
  // pattern.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    const Object* o = stack.back();
    stack.pop_back();
    if (!o->ActiveInHierarchy()) continue;
    if (o->Name() == name) return const_cast<Object*>(o);
    for (size_t i = o->ChildCount(); i-- > 0;) stack.push_back(&o->Child(i));
  }
  return nullptr;
}

void Runtime::DeliverMessages() {
  std::vector<std::function<void()>> posted;
  {
    std::lock_guard lock(postedMutex_);
    // Swapped out under the lock but run outside it, so posted work may itself call Post without a
    // deadlock; what it posts runs in the next frame. Messages sent during delivery wait in the
    // same way.
    posted.swap(posted_);
  }
  for (auto& work : posted) Guarded("posted work", work);

  auto messages = std::move(messages_);
  messages_.clear();
  for (auto& m : messages) {
    Object* target = Find(m.object);
    if (target == nullptr) {
      log::Debug("message {} to missing object {}", m.method, m.object);
      continue;
    }
    // Refs, because a receiver may destroy other components of the target before their turn.
    std::vector<Ref<Component>> components;
    for (size_t i = 0; i < target->ComponentCount(); ++i) components.emplace_back(&target->ComponentAt(i));
    for (auto& c : components) {
      if (c) Guarded("message", [&] { c->ReceiveMessage(m.method, m.text, m.number); });
    }
  }
}

// --- the frame ---

void Runtime::AddModule(Module& module) {
  modules_.push_back(&module);
}

void Runtime::RemoveModule(Module& module) {
  std::erase(modules_, &module);
}

void Runtime::ForEachModule(const std::function<void(Module&)>& call, const char* where) {
  // A copy, so a module may add or remove modules during the call. One added now is first called
  // in the next round.
  auto modules = modules_;
  for (Module* m : modules) {
    // One that an earlier module removed may be gone already.
    if (std::find(modules_.begin(), modules_.end(), m) == modules_.end()) continue;
    Guarded(where, [&] { call(*m); });
  }
}

void Runtime::RunComponentPhase(void (Component::*hook)(), const char* where) {
  // Fixed up front: a component that joins during the phase waits for the next one. Removals only
  // null their slot, so the indexes stay valid until the compaction below.
  size_t count = updates_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updates_[i];
    if (c == nullptr || !c->started_) continue;
    Guarded(where, [c, hook] { (c->*hook)(); });
  }
  if (updatesDirty_) {
    std::erase(updates_, nullptr);
    for (size_t i = 0; i < updates_.size(); ++i) updates_[i]->updateSlot_ = static_cast<int>(i);
    updatesDirty_ = false;
  }
}

// Turns uneven frames into steps of equal length and carries the rest over: with 2.5 steps
// gathered, two run and half a step stays for the next frame. A short frame may run none, yet
// OnAfterPhysics is still called.
void Runtime::RunPhysicsSteps(float scaledDelta) {
  physicsAccumulator_ += scaledDelta;
  float frameDelta = deltaTime_;
  // The small tolerance lets a sum that rounding left just short of a step count as whole. The
  // tiny negative remainder is carried on, so no time is gained.
  while (physicsAccumulator_ >= Time::kFixedStep - 1e-7) {
    physicsAccumulator_ -= Time::kFixedStep;
    inPhysicsStep_ = true;
    // Hooks that read the delta time during a step get the step length; the frame's own value is
    // put back after the loop.
    deltaTime_ = Time::kFixedStep;
    RunComponentPhase(&Component::OnFixedUpdate, "OnFixedUpdate");
    DrainStarts();
    ForEachModule([](Module& m) { m.OnPhysicsStep(Time::kFixedStep); }, "physics step");
    DrainStarts();
    ForEachModule([](Module& m) { m.OnPhysicsEvents(); }, "physics events");
    DrainStarts();
    inPhysicsStep_ = false;
  }
  deltaTime_ = frameDelta;
  ForEachModule([](Module& m) { m.OnAfterPhysics(); }, "after physics");
}

// Keyed by due time and then by sequence number, so calls due at the same moment run in the order
// they were added. A negative rate means the call fires once. The life token lets a later check
// see that the component is gone without touching its pointer.
void Runtime::AddTimedCall(Component& component, Component::Method method, double due, float rate) {
  uint64_t seq = ++callSeq_;
  CallKey key{due, seq};
  timedCalls_.emplace(key, TimedCall{&component, component.Life(), method, rate, seq});
  callsOf_.emplace(&component, key);
}

std::map<Runtime::CallKey, Runtime::TimedCall>::iterator Runtime::EraseTimedCall(
    std::map<CallKey, TimedCall>::iterator it) {
  // Removes the matching entry from the per-component index as well; the two containers must
  // change together.
  auto [first, last] = callsOf_.equal_range(it->second.component);
  for (auto entry = first; entry != last; ++entry) {
    if (entry->second == it->first) {
      callsOf_.erase(entry);
      break;
    }
  }
  return timedCalls_.erase(it);
}

// A null method cancels all timed calls of the component.
void Runtime::CancelTimedCalls(const Component& component, Component::Method method) {
  auto [first, last] = callsOf_.equal_range(&component);
  for (auto entry = first; entry != last;) {
    auto call = timedCalls_.find(entry->second);
    if (call == timedCalls_.end()) {
      entry = callsOf_.erase(entry);  // the two lists change together: only a guard
    } else if (method == nullptr || call->second.method == method) {
      timedCalls_.erase(call);
      entry = callsOf_.erase(entry);
    } else {
      ++entry;
    }
  }
}

bool Runtime::HasTimedCall(const Component& component, Component::Method method) const {
  auto [first, last] = callsOf_.equal_range(&component);
  for (auto entry = first; entry != last; ++entry) {
    auto call = timedCalls_.find(entry->second);
    // Calls of a dead component can stay listed until they fall due, so they are not counted.
    if (call != timedCalls_.end() && call->second.life->alive && (method == nullptr || call->second.method == method)) {
      return true;
    }
  }
  return false;
}

void Runtime::RunTimedCalls() {
  uint64_t lastSeq = callSeq_;
  while (!timedCalls_.empty()) {
    auto it = timedCalls_.begin();
    // Rescheduled calls are due no earlier than now_ and carry a higher number than lastSeq, so
    // they sort behind the older calls that are due. Meeting one ends the run, which keeps a zero
    // rate from looping forever.
    if (it->first.first > now_ || it->first.second > lastSeq) break;
    double due = it->first.first;
    TimedCall call = it->second;
    EraseTimedCall(it);
    if (!call.life->alive) continue;
    if (call.rate >= 0) {
      // Reschedule before the call, so that the call can cancel itself. A zero rate fires once a frame.
      double next = call.rate > 0 ? due + call.rate : now_;
      // Counted from the due time, not from now, to keep the rhythm: due 2.0 with rate 0.5 at now
      // 2.1 gives 2.5. At now 3.2 the 2.5 is raised to 3.2, so missed repeats are dropped, not
      // made up.
      AddTimedCall(*call.component, call.method, std::max(next, now_), call.rate);
    }
    Component* c = call.component;
    auto method = call.method;
    Guarded("timed call", [c, method] { (c->*method)(); });
  }
}

void Runtime::RunDestruction() {
  // Hooks may queue further destruction, which is handled in another round of the same frame.
  // Memory is released only after the last round.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    auto objects = std::move(destroyObjects_);
    auto components = std::move(destroyComponents_);
    destroyObjects_.clear();
    destroyComponents_.clear();
    for (auto& c : components) {
      if (c) DestroyNow(*c, DestroyReason::Killed);
    }
    for (auto& o : objects) {
      if (o) DestroyNow(*o, DestroyReason::Killed);
    }
  }
  FreeTheDead();
}

void Runtime::Frame(float realSeconds) {
  current_ = this;
  ++frameCount_;
  // Zero, negative and NaN input count as no time, and a long stall is cut to the maximum, so it
  // cannot set off a long run of physics steps.
  unscaledDeltaTime_ = realSeconds > 0 ? std::min(realSeconds, Time::kMaxFrameTime) : 0.0f;
  unscaledNow_ += unscaledDeltaTime_;
  deltaTime_ = unscaledDeltaTime_ * timeScale_;
  now_ += deltaTime_;

  DeliverMessages();
  DrainStarts();
  ForEachModule([](Module& m) { m.OnFrameBegin(); }, "frame begin");
  DrainStarts();

  RunPhysicsSteps(deltaTime_);

  ForEachModule([](Module& m) { m.OnInput(); }, "input");
  DrainStarts();

  RunComponentPhase(&Component::OnUpdate, "OnUpdate");
  DrainStarts();

  RunTimedCalls();
  DrainStarts();
  routines_->RunDue();
  DrainStarts();

  float animationDelta = deltaTime_;
  ForEachModule([animationDelta](Module& m) { m.OnAnimate(animationDelta); }, "animation");
  DrainStarts();

  RunComponentPhase(&Component::OnLateUpdate, "OnLateUpdate");
  ForEachModule([](Module& m) { m.OnAfterFrame(); }, "after frame");
  DrainStarts();

  // Comes before the scene load, so objects destroyed in this frame get the reason Killed and not
  // SceneUnload.
  RunDestruction();
  // A new scene is drawn in this frame but gets its first update in the next. The old scene's
  // memory is freed by the next RunDestruction.
  RunSceneLoad();
  DrainStarts();

  ForEachModule([](Module& m) { m.OnDraw(); }, "draw");
  ForEachModule([](Module& m) { m.OnFrameEnd(); }, "frame end");
}

// Delivers the quit hooks once, to inactive objects too, but destroys nothing; the destructor does
// that. Components that never got OnCreate are passed over.
void Runtime::Quit() {
  if (quitRequested_) return;
  quitRequested_ = true;
  std::vector<Ref<Component>> all;
  for (auto& root : roots_) {
    for (Component* c : root->GetAllInChildren<Component>(true)) all.emplace_back(c);
  }
  for (auto& c : all) {
    if (c && c->created_) Guarded("OnApplicationQuit", [&] { c->OnApplicationQuit(); });
  }
}

// --- Time ---

float Time::DeltaTime() {
  // Without a runtime the getters give neutral values: zero for times and counts, 1 for the scale.
  // SetScale has nothing to act on then, and throws.
  return Runtime::Exists() ? Runtime::Current().deltaTime() : 0.0f;
}
float Time::UnscaledDeltaTime() {
  return Runtime::Exists() ? Runtime::Current().unscaledDeltaTime() : 0.0f;
}
double Time::Now() {
  return Runtime::Exists() ? Runtime::Current().now() : 0.0;
}
double Time::UnscaledNow() {
  return Runtime::Exists() ? Runtime::Current().unscaledNow() : 0.0;
}
float Time::Scale() {
  return Runtime::Exists() ? Runtime::Current().timeScale() : 1.0f;
}
void Time::SetScale(float scale) {
  Runtime::Current().SetTimeScale(scale);
}
uint64_t Time::FrameCount() {
  return Runtime::Exists() ? Runtime::Current().frameCount() : 0;
}

}  // namespace engine
