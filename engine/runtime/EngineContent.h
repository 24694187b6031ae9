// What every engine module gives content: component types and their fields, asset
// loaders, the node members of its transforms. The runtime calls it when it is made;
// tests and tools that load content without a runtime call it first.
#pragma once

namespace engine {

class ComponentRegistry;

// Each module in turn, lower modules first; running it again changes nothing.
void RegisterEngineContent(ComponentRegistry& registry);

}  // namespace engine
