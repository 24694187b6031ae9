// Shared fixture of the localisation tests: texts served from a map instead of the
// content folder, and a fresh localisation service; everything is put back afterwards.
#pragma once
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/framework/ConfigText.h"
#include "game/localisation/LanguageList.h"
#include "game/localisation/LocalManager.h"
#include "game/localisation/UIStrings.h"

namespace game {

class LocalisationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const UIStrings::Entry& entry : UIStrings::Entries()) savedTexts_.push_back(*entry.text);
    LocalManager::DestroyInstance();
    previous_ = SetConfigTextSource([this](const std::string& key) -> std::optional<std::string> {
      asked.push_back(key);
      const auto it = files.find(key);
      if (it == files.end()) return std::nullopt;
      return it->second;
    });
  }

  void TearDown() override {
    SetConfigTextSource(std::move(previous_));
    LocalManager::DestroyInstance();
    size_t i = 0;
    for (const UIStrings::Entry& entry : UIStrings::Entries()) *entry.text = savedTexts_[i++];
    engine::CaptureLog quiet;
    LanguageListEx::LoadData();
  }

  std::map<std::string, std::string> files;
  std::vector<std::string> asked;

 private:
  ConfigTextSource previous_;
  std::vector<std::string> savedTexts_;
};

}  // namespace game
