#ifndef CLASSES_SCENE_SUBLAYER_COUNTRYWAR_VIEDLGDELEGATE_H
#define CLASSES_SCENE_SUBLAYER_COUNTRYWAR_VIEDLGDELEGATE_H

// The opener of a cost dialog: told which button confirmed it (0 the confirm).
class VieDlgDelegate {
public:
    virtual void onClick(int button) = 0;

protected:
    VieDlgDelegate() = default;
    VieDlgDelegate(const VieDlgDelegate&) = default;
    VieDlgDelegate& operator=(const VieDlgDelegate&) = default;
    ~VieDlgDelegate() = default;
};

#endif
