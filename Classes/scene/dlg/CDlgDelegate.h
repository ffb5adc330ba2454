#ifndef CLASSES_SCENE_DLG_CDLGDELEGATE_H
#define CLASSES_SCENE_DLG_CDLGDELEGATE_H

// The owner of a dialog that reports which of its buttons was pressed.
class CDlgDelegate {
public:
    virtual void OnDlgBtnClick(int button) = 0;

protected:
    CDlgDelegate() = default;
    ~CDlgDelegate() = default;
};

// The owner of a modal dialog that reports its closing.
class DlgModalDelegate {
public:
    virtual void OnClose() = 0;

protected:
    DlgModalDelegate() = default;
    ~DlgModalDelegate() = default;
};

#endif
