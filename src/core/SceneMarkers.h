#pragma once

#include <string>

#include "core/Singleton.h"

// Survives scene loads and remembers the room to join again once the player has been moved to
// another game server. A second copy that a reloaded scene brings destroys itself.
class DontDestroyManager : public Singleton<DontDestroyManager> {
  public:
    std::string roomId;

  protected:
    void Start() override;
};

// Its presence marks a server switch in progress; it survives scene loads.
class FakeReset : public engine::Component {
  public:
    int serverId = 0;
    std::string roomId;

  protected:
    void Start() override;
};
