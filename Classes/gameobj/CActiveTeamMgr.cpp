#include "Classes/gameobj/CActiveTeamMgr.h"

#include "Classes/gameobj/CTeamCard.h"
#include "Classes/gameobj/CardTables.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/platform/GXCommon.h"
#include "gx/support/GXXmlReader.h"
#include "libs/io/src/ByteBuffer.h"

#include <algorithm>
#include <cstdint>

using gx::GXLog;

CActiveTeamMgr::~CActiveTeamMgr()
{
    clear();
}

void CActiveTeamMgr::clear()
{
    for (CTeamCard* card : m_cards) {
        delete card;
    }
    m_cards.clear();
}

void CActiveTeamMgr::InitFromXML(pugi::xml_node ninjalist)
{
    if (!ninjalist) {
        return;
    }
    for (pugi::xml_node ninja = ninjalist.child("ninja"); ninja;
         ninja = gx::GXXmlReader::NextElement(ninja)) {
        // Slot numbers in the reply start at 1.
        AddGameCardFromXML(ninja, cardtables::ClampToInt(static_cast<int64_t>(ChildInt(ninja, "seq")) - 1));
    }
    // A card moved into a slot read before its old one was released by the
    // old slot afterwards.
    for (const CTeamCard* card : m_cards) {
        card->ClaimCards();
    }
}

void CActiveTeamMgr::AddGameCardFromXML(pugi::xml_node ninja, int index)
{
    if (index < 0 || index >= kMaxSlots) {
        GXLog("a team reply names slot %lld, outside 1 to %d: that ninja is left out",
              static_cast<long long>(index) + 1, kMaxSlots);
        return;
    }
    // Growing up to the slot, not appending, puts a card where the server
    // has it, so reading the same reply again changes nothing.
    while (m_cards.size() <= static_cast<size_t>(index)) {
        IncTeamCard();
    }
    m_cards[static_cast<size_t>(index)]->InitFromXml(ninja);
}

CTeamCard* CActiveTeamMgr::GetTeamCardByIndex(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_cards.size() ? m_cards[static_cast<size_t>(index)] : nullptr;
}

void CActiveTeamMgr::IncTeamCard()
{
    m_cards.push_back(new CTeamCard());
}

void CActiveTeamMgr::InitSize(int n)
{
    clear();
    const int slots = std::min(n, kMaxSlots);
    for (int i = 0; i < slots; ++i) {
        IncTeamCard();
    }
}

void CActiveTeamMgr::OutPutBuffer(ByteBuffer& buffer)
{
    buffer.write<int32_t>(static_cast<int32_t>(m_cards.size()));
    for (CTeamCard* card : m_cards) {
        card->OutPutBuffer(buffer);
    }
}

void CActiveTeamMgr::InitFromBuffer(ByteBuffer& buffer)
{
    if (buffer.size() < buffer.rpos() + sizeof(int32_t)) {
        return;
    }
    const int32_t count = buffer.read<int32_t>();
    for (int32_t i = 0; i < count && static_cast<size_t>(i) < m_cards.size(); ++i) {
        m_cards[static_cast<size_t>(i)]->InitFromBuffer(buffer);
    }
}
