// An object whose texts come from the string table: it can write them into a table
// (to make a string file) and take them back from the current language.
#pragma once

namespace game {

class LocalStringTable;

class ILocalObject {
 public:
  virtual ~ILocalObject() = default;
  // Adds each of its texts to `table` under its key.
  virtual void GetLocalStrings(LocalStringTable& table) = 0;
  // Takes the current language's text of each of its keys.
  virtual void UpdateLocalStrings() = 0;
};

}  // namespace game
