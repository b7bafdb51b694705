/*
 * Binds three component types to their text names in a single call, which has to run before the
 * registry is asked for them by name.
 */
#include "engine/render/RenderComponents.h"

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void RegisterRenderComponents() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<TrailRenderer>("TrailRenderer");
}

}  // namespace engine
