// What the gamepad navigation components ask of the panel system: whether the quit
// dialog shows, the panel a component sits on and hiding it; and the selection
// sound. The default hooks ask the panel system and the audio manager themselves
// (no quit dialog while there is no panel system); tests install their own.
#pragma once

namespace engine {
class Component;
class Node;
}  // namespace engine

namespace game {

class GamePadHooks {
 public:
  virtual ~GamePadHooks() = default;

  // The installed hooks, or the null ones.
  static GamePadHooks& Current();
  // Installs hooks (nullptr restores the null ones); returns the previous hooks.
  static GamePadHooks* Set(GamePadHooks* hooks);

  // The panel system has a loaded DlgQuitPanel (FindUI) and its IsShowing is true.
  virtual bool IsQuitDialogShowing();
  // The UIPanel on `node`, or nullptr.
  virtual engine::Component* FindPanel(engine::Node& node);
  // The panel's own Hide(); `panel` is what FindPanel returned.
  virtual void HidePanel(engine::Component& panel);
  // "ui_select" on a pooled one-shot source, without delay, when there is an audio manager.
  virtual void PlaySelectSound();
};

}  // namespace game
