#ifndef CLASSES_GAMEOBJ_ISERIALIZABLE_H
#define CLASSES_GAMEOBJ_ISERIALIZABLE_H

class ByteBuffer;

// Something written to and read back from a save record.
class ISerializable {
public:
    virtual ~ISerializable() = default;

    virtual void OutPutBuffer(ByteBuffer& buffer) = 0;
    virtual void InitFromBuffer(ByteBuffer& buffer) = 0;
};

#endif
