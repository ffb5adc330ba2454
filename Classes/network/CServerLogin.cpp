#include "Classes/network/CServerLogin.h"

#include "Commom_ios/platform/native/QXPlatForm.h"

void CServerLogin::SaveLoginInfo()
{
    QXPlatForm::savePassword(m_password.c_str());
    QXPlatForm::saveLoginName(m_userName.c_str());
}

std::string CServerLogin::GetLastPwd() const
{
    std::string password;
    QXPlatForm::readPassword(password);
    return password;
}

std::string CServerLogin::GetLastName() const
{
    std::string name;
    QXPlatForm::readLoginName(name);
    return name;
}
