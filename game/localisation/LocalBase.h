// Self-localising texts. A LocalBase registers with the localisation service when it
// starts and is relabelled on every language switch; Local_Text and Local_TextRich
// set a label to the text of their Key. The label itself is reached through
// ILocalTextTarget, which the engine's plain and rich text labels provide.
#pragma once
#include <string>

namespace game {

// The text of a label, as a localising text reads and writes it.
class ILocalTextTarget {
 public:
  virtual ~ILocalTextTarget() = default;
  virtual std::string GetText() const = 0;
  virtual void SetText(const std::string& text) = 0;
};

class LocalBase {
 public:
  LocalBase(const LocalBase&) = delete;
  LocalBase& operator=(const LocalBase&) = delete;
  // Unregisters, so the service never calls a text that is gone.
  virtual ~LocalBase();

  // Sets the text from the current language.
  virtual void UpdateInfo() = 0;

  // When the component starts: registers with the service, then UpdateInfo.
  void OnStart();
  // When the component is destroyed: unregisters.
  void OnRemove();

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

  // The label's text becomes the key's text; a key the language lacks keeps the
  // label's current text (with the missing-key warning when that is not empty).
  void UpdateInfo() override;

 private:
  ILocalTextTarget* _uiText = nullptr;
};

// The same for a rich-text label.
class Local_TextRich : public Local_Text {};

}  // namespace game
