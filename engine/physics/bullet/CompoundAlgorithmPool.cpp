#include "engine/physics/bullet/CompoundAlgorithmPool.h"

#include <algorithm>

namespace engine::physics_detail {

// Bullet's compound algorithm, bound to a new pair in place of being built anew. Binding does what
// its constructor does; the child array only grows when a compound with more children comes.
class CompoundAlgorithmPool::Reusable : public btCompoundCollisionAlgorithm {
  public:
    Reusable(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
             const btCollisionObjectWrapper* body1, bool swapped)
        : btCompoundCollisionAlgorithm(ci, body0, body1, swapped) {}

    void Bind(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
              const btCollisionObjectWrapper* body1, bool swapped) {
        m_isSwapped = swapped;
        m_sharedManifold = ci.m_manifold;
        m_ownsManifold = false;
        const btCollisionObjectWrapper* compound = swapped ? body1 : body0;
        m_compoundShapeRevision =
            static_cast<const btCompoundShape*>(compound->getCollisionShape())->getUpdateRevision();
        preallocateChildAlgorithms(body0, body1);
    }

    void ReserveChildren(int n) { m_childCollisionAlgorithms.reserve(n); }

    // What the destructor does, the arrays kept: the child algorithms (and their manifolds) go
    // back to the dispatcher now, as they would with Bullet's own.
    void Unbind() {
        removeChildAlgorithms();
        m_childCollisionAlgorithms.resize(0);
    }
};

// What Bullet holds for the pair, from its algorithm pool; hands the work to ours.
class CompoundAlgorithmPool::Shell : public btCollisionAlgorithm {
  public:
    Shell(const btCollisionAlgorithmConstructionInfo& ci, CompoundAlgorithmPool& pool, Reusable& a)
        : btCollisionAlgorithm(ci), pool_(pool), a_(a) {}
    ~Shell() override { pool_.Return(&a_); }

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo& info,
                          btManifoldResult* result) override {
        a_.processCollision(body0, body1, info, result);
    }
    btScalar calculateTimeOfImpact(btCollisionObject* body0, btCollisionObject* body1,
                                   const btDispatcherInfo& info,
                                   btManifoldResult* result) override {
        return a_.calculateTimeOfImpact(body0, body1, info, result);
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        a_.getAllContactManifolds(manifolds);
    }

  private:
    CompoundAlgorithmPool& pool_;
    Reusable& a_;
};

CompoundAlgorithmPool::CompoundAlgorithmPool() = default;
CompoundAlgorithmPool::~CompoundAlgorithmPool() = default;

void CompoundAlgorithmPool::Install(btCollisionDispatcher& dispatcher,
                                    btCollisionConfiguration& config) {
    dispatcher_ = &dispatcher;
    create_.pool = createSwapped_.pool = this;
    createSwapped_.swapped = true;
    btCollisionAlgorithmCreateFunc* compound =
        config.getCollisionAlgorithmCreateFunc(COMPOUND_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE);
    btCollisionAlgorithmCreateFunc* swapped =
        config.getCollisionAlgorithmCreateFunc(BOX_SHAPE_PROXYTYPE, COMPOUND_SHAPE_PROXYTYPE);
    for (int i = 0; i < MAX_BROADPHASE_COLLISION_TYPES; ++i) {
        for (int j = 0; j < MAX_BROADPHASE_COLLISION_TYPES; ++j) {
            btCollisionAlgorithmCreateFunc* f = config.getCollisionAlgorithmCreateFunc(i, j);
            if (f == compound)
                dispatcher.registerCollisionCreateFunc(i, j, &create_);
            else if (f == swapped)
                dispatcher.registerCollisionCreateFunc(i, j, &createSwapped_);
        }
    }
}

btCollisionAlgorithm* CompoundAlgorithmPool::Create::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1) {
    // The shell first, then the children, in the order Bullet's own takes from its pools.
    void* mem = ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Shell));
    Reusable* a = pool->Take(ci, body0, body1, swapped);
    return new (mem) Shell(ci, *pool, *a);
}

CompoundAlgorithmPool::Reusable* CompoundAlgorithmPool::Take(
    const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1, bool swapped) {
    if (!free_.empty()) {
        Reusable* a = free_.back();
        free_.pop_back();
        a->Bind(ci, body0, body1, swapped);
        return a;
    }
    return Make(ci, body0, body1, swapped);
}

CompoundAlgorithmPool::Reusable* CompoundAlgorithmPool::Make(
    const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
    const btCollisionObjectWrapper* body1, bool swapped) {
    all_.push_back(std::make_unique<Reusable>(ci, body0, body1, swapped));
    free_.reserve(all_.size());  // so that giving it back never allocates
    return all_.back().get();
}

// Each new algorithm works once on a pair of stand-ins far apart, so that the arrays it fills while
// working have their room too. The child algorithm and manifold it takes from the dispatcher go
// back straight away, in reverse order, which leaves the dispatcher's pools as they were.
void CompoundAlgorithmPool::Reserve(int pairs, int children) {
    if (pairs <= made() && children <= 1) return;
    btBoxShape box(btVector3(1, 1, 1));
    btCompoundShape compound(false, 1);
    compound.addChildShape(btTransform::getIdentity(), &box);
    btCollisionObject body, other;
    body.setCollisionShape(&compound);
    body.setCollisionFlags(0);
    other.setCollisionShape(&box);
    other.getWorldTransform().setOrigin(btVector3(1000, 0, 0));
    btCollisionObjectWrapper bodyWrap(nullptr, &compound, &body, body.getWorldTransform(), -1, -1);
    btCollisionObjectWrapper otherWrap(nullptr, &box, &other, other.getWorldTransform(), -1, -1);
    btCollisionAlgorithmConstructionInfo ci;
    ci.m_dispatcher1 = dispatcher_;
    btDispatcherInfo info;
    btManifoldResult result(&bodyWrap, &otherWrap);
    all_.reserve(static_cast<size_t>(std::max(pairs, made())));
    free_.reserve(all_.capacity());
    while (made() < pairs) {
        Reusable* a = Make(ci, &bodyWrap, &otherWrap, false);
        a->processCollision(&bodyWrap, &otherWrap, info, &result);
        Return(a);
    }
    for (auto& a : all_) a->ReserveChildren(children);
}

void CompoundAlgorithmPool::Return(Reusable* a) {
    a->Unbind();
    free_.push_back(a);
}

}  // namespace engine::physics_detail
