// One installable service with a default: Current() is what Set installed, or a
// `Fallback` that lives as long as the program, so callers never ask whether the
// service exists yet. Set(nullptr) brings the default back.
#pragma once
#include <utility>

namespace game {

template <class Service, class Fallback = Service>
class ServiceSlot {
 public:
  // The installed service, or the default one.
  static Service& Current() {
    static Fallback fallback;
    Service* installed = Installed();
    return installed ? *installed : fallback;
  }
  // Installs `service` (nullptr restores the default); returns the previous one.
  static Service* Set(Service* service) { return std::exchange(Installed(), service); }

 private:
  static Service*& Installed() {
    static Service* installed = nullptr;
    return installed;
  }
};

}  // namespace game
