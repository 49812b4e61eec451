/*
 * Builds every address of the web service from the base address and a fixed path, passing each
 * value a caller supplies through Encode. Files served by the download script go through Download,
 * which puts the script's path and folder in front of them.
 */
#include "core/net/ServiceEndpoints.h"

#include "core/settings/Version.h"

namespace vantrel {

ServiceEndpoints::ServiceEndpoints(std::string baseUrl)
    : baseUrl_(std::move(baseUrl)) {
    while (!baseUrl_.empty() && baseUrl_.back() == '/')
        baseUrl_.pop_back();
}

std::string ServiceEndpoints::Encode(std::string_view value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    // In the worst case every byte becomes three characters.
    encoded.reserve(value.size() * 3);
    for (const char c : value) {
        // Reading the byte as unsigned keeps bytes above 127 from being negative, so both halves
        // index kHex within 0 to 15; a space, byte 32, gives "%" then kHex[2] and kHex[0], which
        // is "%20".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0x0f];
        }
    }
    return encoded;
}

std::string ServiceEndpoints::ClientCheck(std::string_view member, std::string_view password) const {
    // The version address already holds the "?v=" query, so the credentials follow it with "&".
    return VersionCheck() + "&username=" + Encode(member) + "&password=" + Encode(password);
}

std::string ServiceEndpoints::VersionCheck() const {
    return baseUrl_ + "/client.php?v=" + Encode(kProgramVersion);
}

std::string ServiceEndpoints::LogInCheck(std::string_view member, std::string_view password) const {
    return baseUrl_ + "/client.php?username=" + Encode(member) + "&password=" + Encode(password);
}

std::string ServiceEndpoints::WhatsNew() const {
    return baseUrl_ + "/whatsnew.php";
}

std::string ServiceEndpoints::Download(std::string_view relative) const {
    // The relative path is appended as it comes, because its "/" separators must stay literal;
    // callers such as UpdateFile and Thumbnail encode only the parts they insert.
    return baseUrl_ + "/dl/dl.php?p=xbox/" + std::string(relative);
}

std::string ServiceEndpoints::UpdateIndex() const {
    return Download("updates.vtl");
}

std::string ServiceEndpoints::GetUpdate(std::string_view updateNumber) const {
    return baseUrl_ + "/getupdate.php?upd=" + Encode(updateNumber);
}

std::string ServiceEndpoints::UpdateFile(std::string_view id) const {
    return Download("data/" + Encode(id) + ".upd");
}

std::string ServiceEndpoints::Thumbnail(std::string_view side, std::string_view id) const {
    return Download("thumbnails/" + Encode(side) + "/" + Encode(id) + ".jpg");
}

std::string ServiceEndpoints::Register() const {
    return baseUrl_ + "/profile.php?mode=register";
}

std::string ServiceEndpoints::CommunityLogIn(std::string_view member, std::string_view password) const {
    return baseUrl_ + "/login.php?login=&username=" + Encode(member) + "&password=" + Encode(password) +
           "&autologin=ON";
}

std::string ServiceEndpoints::Home() const {
    return baseUrl_ + "/";
}

std::string ServiceEndpoints::LogOut(std::string_view sessionId) const {
    return baseUrl_ + "/login.php?logout=true&sid=" + Encode(sessionId);
}

std::string ServiceEndpoints::BugReport(std::string_view member, std::string_view errorClass) const {
    // An empty member is replaced by a fixed word before encoding, so the "m" parameter is never
    // empty.
    return baseUrl_ + "/bugreport.php?m=" + Encode(member.empty() ? "Unregisted" : member) +
           "&t=" + Encode(errorClass) + "&v=" + Encode(kProgramVersion);
}

} // namespace vantrel
