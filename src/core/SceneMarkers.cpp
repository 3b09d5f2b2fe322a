/*
 * Both objects survive scene loads; a DontDestroyManager's search counts itself, so two found
 * means this one goes.
 */
#include "core/SceneMarkers.h"

void DontDestroyManager::Start() {
    if (world().FindObjectsOfType<DontDestroyManager>().size() < 2) {
        world().DontDestroyOnLoad(gameObject());
    } else {
        world().Destroy(gameObject());
    }
}

void FakeReset::Start() {
    world().DontDestroyOnLoad(gameObject());
}
