// Internal to engine/physics. Every body is a compound in Bullet, and Bullet makes a new compound
// algorithm for each new pair (the body meeting a ground piece it did not touch before) and frees
// it with the pair; its child and manifold arrays were allocated afresh each time. This pool keeps
// those algorithms: Bullet gets a small shell from its own algorithm pool that drives one of ours,
// and when the pair ends ours goes back, arrays kept, for the next pair. Only the most pairs open
// at once are ever made. Compound against compound keeps Bullet's own algorithm.
#pragma once

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <btBulletCollisionCommon.h>

#include <memory>
#include <vector>

namespace engine::physics_detail {

class CompoundAlgorithmPool {
  public:
    CompoundAlgorithmPool();
    CompoundAlgorithmPool(const CompoundAlgorithmPool&) = delete;
    CompoundAlgorithmPool& operator=(const CompoundAlgorithmPool&) = delete;
    ~CompoundAlgorithmPool();

    // Takes over every pair the configuration gives a compound algorithm. The pool must outlive
    // the dispatcher's pairs (declare it before the dispatcher and the world).
    void Install(btCollisionDispatcher& dispatcher, btCollisionConfiguration& config);

    // Algorithms ready for `pairs` pairs open at once, with room for bodies of `children`
    // colliders.
    void Reserve(int pairs, int children);

    // Algorithms made so far, and those in use by open pairs.
    int made() const { return static_cast<int>(all_.size()); }
    int inUse() const { return made() - static_cast<int>(free_.size()); }

  private:
    class Reusable;
    class Shell;
    struct Create : btCollisionAlgorithmCreateFunc {
        CompoundAlgorithmPool* pool = nullptr;
        bool swapped = false;
        btCollisionAlgorithm* CreateCollisionAlgorithm(
            btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
            const btCollisionObjectWrapper* body1) override;
    };

    Reusable* Take(const btCollisionAlgorithmConstructionInfo& ci,
                   const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                   bool swapped);
    void Return(Reusable* a);

    Reusable* Make(const btCollisionAlgorithmConstructionInfo& ci,
                   const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                   bool swapped);

    btCollisionDispatcher* dispatcher_ = nullptr;
    Create create_, createSwapped_;
    std::vector<std::unique_ptr<Reusable>> all_;
    std::vector<Reusable*> free_;
};

}  // namespace engine::physics_detail
