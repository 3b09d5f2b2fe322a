// The implementations of an interface of the network layer, found without walking the objects:
// the one found is the one a look-up by type finds.
#include <gtest/gtest.h>

#include <memory>

#include "engine/object/World.h"
#include "net/Hook.h"
#include "net/Payload.h"

namespace {

class Probe : public Hook<Probe> {
  public:
    virtual int Id() const = 0;

  protected:
    virtual ~Probe() = default;
};

class ProbeComponent final : public engine::Component, public Probe {
  public:
    explicit ProbeComponent(int id) : id_(id) {}
    int Id() const override { return id_; }

  private:
    int id_;
};

// The id of the probe found, 0 for none; and whether a look-up by type agrees.
int Found(const engine::World& world) {
    Probe* listed = FindHook<Probe>();
    EXPECT_EQ(listed, world.FindObjectOfType<Probe>());
    return listed ? listed->Id() : 0;
}

TEST(HookTest, TheFirstMadeOnAnActiveObjectAndNotBeingDestroyedIsFound) {
    auto world = std::make_unique<engine::World>();
    EXPECT_EQ(Found(*world), 0);
    engine::GameObject& first = world->CreateObject("First");
    first.AddComponent<ProbeComponent>(1);
    engine::GameObject& second = world->CreateObject("Second");
    auto& secondProbe = second.AddComponent<ProbeComponent>(2);
    EXPECT_EQ(Found(*world), 1);

    first.SetActive(false);
    EXPECT_EQ(Found(*world), 2) << "an inactive object's";
    first.SetActive(true);
    EXPECT_EQ(Found(*world), 1);

    world->Destroy(first);
    EXPECT_EQ(Found(*world), 2) << "until the end of the frame, the object is being destroyed";
    world->RunFrame(1.0 / 60);
    EXPECT_EQ(Found(*world), 2);

    world->Destroy(secondProbe);
    EXPECT_EQ(Found(*world), 0) << "a component being destroyed";
    world->RunFrame(1.0 / 60);
    EXPECT_EQ(Found(*world), 0);

    // One of an older world is not found from a newer one, nor after its world has gone.
    world->CreateObject("Third").AddComponent<ProbeComponent>(3);
    {
        engine::World newer;
        EXPECT_EQ(FindHook<Probe>(), nullptr);
    }
    world.reset();
    engine::World last;
    EXPECT_EQ(FindHook<Probe>(), nullptr);
}

}  // namespace
