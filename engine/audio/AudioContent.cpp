/*
 * Hands the asset store a loader for audio clips and describes the AudioSource fields to the
 * component registry. No clip is loaded here; the loader runs later, when the store calls it.
 */
#include "engine/audio/AudioContent.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"

namespace engine {

void RegisterAudioContent(ComponentRegistry& registry) {
  // The store names the entry in its own line, so the backend's reason goes into that line.
  AssetStore::RegisterLoader(AssetKind::AudioClip,
                             [](const CatalogEntry&, const std::filesystem::path& file, std::string& error) -> AssetPtr {
                               // The backend is looked up on each load, not captured at
                               // registration, so a clip belongs to the backend that is current
                               // when it loads.
                               return CurrentAudioBackend().LoadClip(file, error);
                             });
  RegisterComponent<AudioSource>(registry, "AudioSource", [](FieldTable<AudioSource>& f) {
    // The field is read as an asset reference but the member holds the clip pointer, so the setter
    // unwraps it.
    f.Setter<AssetRef<AudioClip>>("clip", [](AudioSource& s, const AssetRef<AudioClip>& ref) { s.clip = ref.asset; }, &AudioSource::clip);
    f.Field("loop", &AudioSource::loop);
    f.Field("volume", &AudioSource::volume);
    f.Field("playOnEnable", &AudioSource::playOnEnable);
  });
}

}  // namespace engine
