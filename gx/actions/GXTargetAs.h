#ifndef GX_ACTIONS_GXTARGETAS_H
#define GX_ACTIONS_GXTARGETAS_H

namespace gx {

class GXNode;

// An action's target seen as the interface the action drives (colour, sprite,
// progress timer, tween delegate), or null when the node lacks it. The
// run-time type test runs at each start and whenever the target changes, not
// at every frame.
template <class T>
class GXTargetAs {
public:
    T* refresh(GXNode* target)
    {
        m_pNode = target;
        m_pCast = dynamic_cast<T*>(target);
        return m_pCast;
    }
    T* get(GXNode* target) { return target == m_pNode ? m_pCast : refresh(target); }

private:
    GXNode* m_pNode = nullptr;
    T* m_pCast = nullptr;
};

}  // namespace gx

#endif
