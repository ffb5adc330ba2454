/*
 * Holds the three message lists and one unread total over all of them. m_counted remembers how
 * much each list has put into that total, which lets a list be read again without being counted
 * twice. Resetting the total therefore has to reset these shares too.
 */
#include "Classes/notice/CNoticeDataMgr.h"

#include "Classes/network/QXReply.h"
#include "Classes/utils/ReplyValues.h"
#include "gx/support/GXXmlReader.h"

#include <cstring>
#include <set>
#include <string>

void CNoticeDataMgr::SetNewMsgCount(int count)
{
    m_newMsgCount = count < 0 ? 0 : count;
    m_counted.fill(0);
}

bool CNoticeDataMgr::ReadListReply(NoticeList list, const char* text, size_t size)
{
    if (!text || size == 0)
        return false;
    pugi::xml_document document;
    const pugi::xml_node root = QXReply::ParseRoot(document, std::string(text, size));
    const char* code = gx::GXXmlReader::Attribute(root, "code");
    if (!root || !code || std::strcmp(code, "0") != 0)
        return false;
    std::vector<NoticeMessage> messages;
    std::set<int> ids;
    int unread = 0;
    for (pugi::xml_node item = root.child("msglist").child("msg"); item; item = item.next_sibling("msg")) {
        NoticeMessage message;
        message.m_id = ChildInt(item, "id", 0);
        // A repeated id is skipped before its unread flag is looked at, so it adds nothing to the
        // count.
        if (!ids.insert(message.m_id).second)
            continue;
        message.m_kind = ChildInt(item, "kind", 0);
        const char* sender = ChildText(item, "sender");
        message.m_sender = sender ? sender : "";
        message.m_time = ChildInt(item, "time", 0);
        const char* body = ChildText(item, "text");
        message.m_text = body ? body : "";
        message.m_unread = ChildInt(item, "unread", 0) == 1;
        unread += message.m_unread ? 1 : 0;
        messages.push_back(std::move(message));
    }
    const size_t index = IndexOf(list);
    // A reference from GetList stays valid and shows the new entries, but references to the old
    // entries end with this call.
    m_lists[index].swap(messages);
    // Only the difference is added: with a total of 7 of which this list gave 3, a reply with 5
    // unread makes it 9.
    m_newMsgCount += unread - m_counted[index];
    m_counted[index] = unread;
    return true;
}

const std::vector<NoticeMessage>& CNoticeDataMgr::GetList(NoticeList list) const
{
    return m_lists[IndexOf(list)];
}
