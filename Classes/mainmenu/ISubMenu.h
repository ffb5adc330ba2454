#ifndef CLASSES_MAINMENU_ISUBMENU_H
#define CLASSES_MAINMENU_ISUBMENU_H

// A screen of the in-game hub.
class ISubMenu {
public:
    virtual ~ISubMenu() = default;

    // Rebuilds the header (currencies, energy). Until the screens are built
    // it only counts the rebuilds.
    virtual void InitNormalHeader() { ++m_headerBuilds; }
    int GetHeaderBuilds() const { return m_headerBuilds; }

private:
    int m_headerBuilds = 0;
};

#endif
