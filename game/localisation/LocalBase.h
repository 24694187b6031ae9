// Self-localising texts. A LocalBase is a component that registers with the
// localisation service when it starts, is relabelled on every language switch and
// unregisters when it is destroyed; Local_Text and Local_TextRich set a label to
// the text of their Key. The label itself is reached through ILocalTextTarget;
// on a node, the components wrap the node's text label (see Local_Text.h).
#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace game {

// The text of a label, as a localising text reads and writes it.
class ILocalTextTarget {
 public:
  virtual ~ILocalTextTarget() = default;
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

class LocalBase : public engine::Component {
 public:
  // Unregisters, so the service never calls a text that is gone.
  ~LocalBase() override;

  // Sets the text from the current language.
  virtual void UpdateInfo() = 0;

  // When the component starts: registers with the service, then UpdateInfo.
  void OnStart();
  // When the component is destroyed: unregisters.
  void OnRemove();

  void OnStarted() override { OnStart(); }
  void OnDestroyed() override { OnRemove(); }

 protected:
  LocalBase() = default;

 private:
  bool registered_ = false;
};

// Localises a plain text label. A Key left empty takes the label's text when the
// component is created, so a label whose typed text is a key localises itself.
class Local_Text : public LocalBase {
 public:
  std::string Key;

  // When the component is created, with the label of its object (nullptr when there is none).
  void OnCreate(ILocalTextTarget* label);
  // The engine's creation hook: wraps the node's text label and passes it to OnCreate.
  void OnCreated() override;

  // The label's text becomes the key's text; a key the language lacks keeps the
  // label's current text (with the missing-key warning when that is not empty).
  void UpdateInfo() override;

 private:
  ILocalTextTarget* _uiText = nullptr;
  std::unique_ptr<ILocalTextTarget> _label;  // the wrapper of the node's label, once created
};

// The same for a rich-text label.
class Local_TextRich : public Local_Text {};

}  // namespace game
