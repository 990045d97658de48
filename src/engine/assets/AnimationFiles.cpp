/*
 * Turns the JSON of clips and state machines into AnimationClip and AnimatorController objects,
 * checking values on the way. Both readers refuse unknown keys, then walk the document through
 * JsonNode, whose Fail throws with the key of the value at hand. A clip's length is read before
 * its tracks because key and event times are checked against it. A state machine is built through
 * the controller's own Add calls in the order parameters, layers, states, entry, transitions, so
 * that names given later refer to things already added. What those calls reject with
 * std::invalid_argument becomes an AssetError in Checked.
 */
#include "engine/assets/AnimationFiles.h"

#include <stdexcept>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonNode.h"

namespace engine::assets {

namespace {

using Clip = AnimationClip;

/// Keys written as [[time, value], ...], in time order inside the clip.
template <class T, class Read>
std::vector<Clip::Key<T>> ReadKeys(const JsonNode& list, float length, Read read) {
  // Times must rise strictly, so neighbouring keys have a span above 0 between them. In a clip of
  // length 2, keys at 0, 0.5 and 2 pass, while a second key at 0.5 fails, with the fault on its
  // time rather than on the whole pair. The comparison is made on floats, so two times that differ
  // only beyond float precision count as equal.
  std::vector<Clip::Key<T>> keys;
  if (list.Size() == 0) list.Fail("a track needs at least one key");
  for (size_t i = 0; i < list.Size(); ++i) {
    JsonNode key = list.At(i);
    if (!key.IsArray() || key.Size() != 2) key.Fail("expected [time, value]");
    float time = key.At(0).FloatIn(0, length);
    if (!keys.empty() && time <= keys.back().time) key.At(0).Fail("not later than the key before");
    keys.push_back({time, read(key.At(1))});
  }
  return keys;
}

// Lets through only paths whose names between slashes are non-empty: "arm/hand" passes, while "",
// "/arm", "arm/" and "arm//hand" fail. Whether such a child exists is not checked here, as no
// model is at hand.
void CheckPath(const JsonNode& at, const std::string& path) {
  if (path.empty() || path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) {
    at.Fail("expected a path of child names separated by '/'");
  }
}

}  // namespace

AnimationClip ReadClip(const std::filesystem::path& file) {
  auto doc = JsonDocument::Read(file);
  JsonNode root = doc.Root();
  root.AllowOnly({"length", "loop", "interpolation", "bones", "switches", "events"});
  Clip clip;
  // Only the last part of the path counts: clips/hero/walk.json gives a clip named "walk",
  // although a state machine asks for it as "hero/walk".
  clip.name = file.stem().string();
  auto lengthNode = root["length"];
  clip.length = lengthNode.Float();
  if (!(clip.length > 0)) lengthNode.Fail("a clip's length must be above 0 seconds");
  clip.loop = root.Bool("loop", false);
  if (auto i = root.Find("interpolation")) {
    std::string how = i->String();
    if (how == "smooth") {
      clip.interpolation = Clip::Interpolation::Smooth;
    } else if (how == "linear") {
      clip.interpolation = Clip::Interpolation::Linear;
    } else {
      i->Fail("expected \"smooth\" or \"linear\"");
    }
  }
  if (auto bones = root.Find("bones")) {
    // The member's name is itself the bone's path, so `tracks` carries that path in its key and
    // CheckPath can report a bad one there.
    bones->ForEachMember([&](const std::string& path, const JsonNode& tracks) {
      CheckPath(tracks, path);
      tracks.AllowOnly({"position", "rotation", "scale"});
      Clip::BoneTrack track;
      track.path = path;
      auto vec = [](const JsonNode& v) { return v.Vector3(); };
      if (auto p = tracks.Find("position")) track.position = ReadKeys<Vec3>(*p, clip.length, vec);
      if (auto r = tracks.Find("rotation")) {
        // Rotations are written as three Euler angles and kept as quaternions. Scale keys may be a
        // single number: 1.5 stands for [1.5, 1.5, 1.5].
        track.rotation = ReadKeys<Quat>(*r, clip.length, [](const JsonNode& v) { return Euler(v.Vector3()); });
      }
      if (auto s = tracks.Find("scale")) {
        track.scale = ReadKeys<Vec3>(*s, clip.length, [](const JsonNode& v) { return v.Vector3OrScalar(); });
      }
      // Reached with all three empty only when no track was written at all, since ReadKeys has
      // already failed on a track that is an empty list.
      if (track.position.empty() && track.rotation.empty() && track.scale.empty()) {
        tracks.Fail("a bone needs a position, rotation or scale track");
      }
      clip.bones.push_back(std::move(track));
    });
  }
  if (auto switches = root.Find("switches")) {
    switches->ForEachMember([&](const std::string& path, const JsonNode& keys) {
      CheckPath(keys, path);
      clip.switches.push_back({path, ReadKeys<bool>(keys, clip.length, [](const JsonNode& v) { return v.Bool(); })});
    });
  }
  if (auto events = root.Find("events")) {
    for (size_t i = 0; i < events->Size(); ++i) {
      JsonNode e = events->At(i);
      e.AllowOnly({"time", "name", "number"});
      Clip::Event event;
      event.time = e["time"].FloatIn(0, clip.length);
      // Unlike track keys, events may share a time: 0.5 followed by 0.5 keeps the listed order,
      // and only a step back such as 0.5 then 0.4 fails.
      if (!clip.events.empty() && event.time < clip.events.back().time) {
        e["time"].Fail("events must be listed in time order");
      }
      event.name = e["name"].String();
      if (event.name.empty()) e["name"].Fail("an event needs a name");
      event.number = e.Int("number", 0);
      clip.events.push_back(std::move(event));
    }
  }
  return clip;
}

namespace {

using Controller = AnimatorController;

// Takes one or three elements. ["jump"] leaves the test at NamedCondition's default, ["speed",
// ">", 0.5] gives Greater with threshold 0.5, and ["grounded", "==", false] gives IsFalse. The
// parameter's name is passed on as written; matching it to a declared one is left to the
// controller.
Controller::NamedCondition ReadCondition(const JsonNode& c) {
  if (!c.IsArray() || c.Size() == 0 || c.Size() == 2 || c.Size() > 3) {
    c.Fail("expected [\"trigger or bool\"], [\"float\", \">\" or \"<\", number] or [\"bool\", \"==\", true or false]");
  }
  Controller::NamedCondition named;
  named.parameter = c.At(0).String();
  if (c.Size() == 1) return named;
  std::string op = c.At(1).String();
  if (op == ">" || op == "<") {
    named.test = op == ">" ? Controller::Test::Greater : Controller::Test::Less;
    named.threshold = c.At(2).Float();
  } else if (op == "==") {
    named.test = c.At(2).Bool() ? Controller::Test::IsTrue : Controller::Test::IsFalse;
  } else {
    c.At(1).Fail("expected \">\", \"<\" or \"==\"");
  }
  return named;
}

/// Runs one building step; its std::invalid_argument becomes an AssetError at `at`.
template <class F>
auto Checked(const JsonNode& at, F&& step) {
  // AssetError derives from std::runtime_error, not std::invalid_argument, so a fault raised by a
  // node read inside the step passes through with its own, more exact key. Fail never returns, so
  // the catch needs no value.
  try {
    return step();
  } catch (const std::invalid_argument& e) {
    at.Fail(e.what());
  }
}

}  // namespace

AnimatorController ReadController(const std::filesystem::path& file, const ClipSource& clips) {
  auto doc = JsonDocument::Read(file);
  JsonNode root = doc.Root();
  root.AllowOnly({"parameters", "layers"});
  Controller c;

  if (auto params = root.Find("parameters")) {
    for (size_t i = 0; i < params->Size(); ++i) {
      JsonNode p = params->At(i);
      p.AllowOnly({"name", "type", "default"});
      std::string type = p["type"].String();
      Controller::ParameterType t;
      float value = 0;
      if (type == "float") {
        t = Controller::ParameterType::Float;
        value = p.Float("default", 0);
      } else if (type == "bool") {
        t = Controller::ParameterType::Bool;
        value = p.Bool("default", false) ? 1.0f : 0.0f;
      } else if (type == "trigger") {
        t = Controller::ParameterType::Trigger;
        if (p.Has("default")) p["default"].Fail("a trigger starts unset");
      } else {
        // Fail throws, so `t` has been set whenever control reaches the call below.
        p["type"].Fail("expected \"float\", \"bool\" or \"trigger\"");
      }
      Checked(p["name"], [&] { return c.AddParameter(p["name"].String(), t, value); });
    }
  }

  JsonNode layers = root["layers"];
  if (layers.Size() == 0) layers.Fail("a state machine needs a layer");
  for (size_t li = 0; li < layers.Size(); ++li) {
    JsonNode l = layers.At(li);
    l.AllowOnly({"name", "blend", "weight", "mask", "entry", "states", "transitions"});
    auto blend = Controller::Blend::Override;
    if (auto b = l.Find("blend")) {
      std::string how = b->String();
      if (how == "additive") {
        blend = Controller::Blend::Additive;
      } else if (how != "override") {
        b->Fail("expected \"override\" or \"additive\"");
      }
    }
    // A layer without a mask and one with an empty list both pass an empty vector to AddLayer.
    std::vector<std::string> mask;
    if (auto m = l.Find("mask")) {
      for (size_t i = 0; i < m->Size(); ++i) {
        mask.push_back(m->At(i).String());
        CheckPath(m->At(i), mask.back());
      }
    }
    int layer = Checked(l, [&] { return c.AddLayer(l["name"].String(), blend, l.Float("weight", 1), mask); });

    JsonNode states = l["states"];
    if (states.Size() == 0) states.Fail("a layer needs a state");
    for (size_t si = 0; si < states.Size(); ++si) {
      JsonNode s = states.At(si);
      s.AllowOnly({"name", "clip", "speed", "speedParameter"});
      // Stays null for a state that names no clip, and AddState is then called with null.
      std::shared_ptr<const AnimationClip> clip;
      if (auto clipNode = s.Find("clip")) {
        std::string name = clipNode->String();
        try {
          clip = clips(name);
        } catch (const AssetError& e) {
          // A clip file that is not there is this file's fault; a fault inside one is that file's.
          if (!e.Key().empty()) throw;
          // An empty key stands for a fault of the whole file, so a clip that cannot be parsed as
          // JSON also ends here. Its file and reason go into the message, because the error itself
          // now points at this state machine.
          clipNode->Fail("no clip \"" + name + "\" (" + e.File() + ": " + e.Reason() + ")");
        }
        if (!clip) clipNode->Fail("no clip \"" + name + "\"");
      }
      Checked(s, [&] {
        return c.AddState(layer, s["name"].String(), clip, s.Float("speed", 1), s.String("speedParameter", ""));
      });
    }
    if (auto entry = l.Find("entry")) Checked(*entry, [&] { c.SetEntry(layer, entry->String()); });

    // Transitions wait until the layer's states are all added, so either end may name a state from
    // anywhere in the list.
    if (auto transitions = l.Find("transitions")) {
      for (size_t ti = 0; ti < transitions->Size(); ++ti) {
        JsonNode t = transitions->At(ti);
        t.AllowOnly({"from", "to", "when", "exitTime", "fade"});
        std::vector<Controller::NamedCondition> conditions;
        if (auto when = t.Find("when")) {
          for (size_t i = 0; i < when->Size(); ++i) conditions.push_back(ReadCondition(when->At(i)));
        }
        float exitTime = t.Has("exitTime") ? t["exitTime"].Float() : Controller::kNoExitTime;
        // Used only when "fade" is absent, so a transition meant to have no fade must say "fade":
        // 0.
        constexpr float kDefaultFade = 0.2f;
        Checked(t, [&] {
          c.AddTransition(layer, t["from"].String(), t["to"].String(), conditions, t.Float("fade", kDefaultFade),
                          exitTime);
        });
      }
    }
  }
  return c;
}

}  // namespace engine::assets
