#pragma once
// The store commands' error texts, exactly as the page shows them.
// A text that reports causes is: what failed + "：" + causes joined by "；";
// each cause of a file is its full path + "：" + the reason.

#include <string_view>

namespace tavix::store::texts {

inline constexpr std::string_view kColon = "：";
inline constexpr std::string_view kSemicolon = "；";

inline constexpr std::string_view kRoamingFolderUnknown = "无法定位学习舱漫游存储目录：";
inline constexpr std::string_view kLocalFolderUnknown = "无法定位学习舱本地存储目录：";

inline constexpr std::string_view kActivationIncomplete = "学习舱激活信息不完整";
inline constexpr std::string_view kActivationKeyTooLong = "激活密钥过长";
inline constexpr std::string_view kProtectFailed = "设备密钥加密失败，Windows错误码：";
inline constexpr std::string_view kSerializeFailed = "无法序列化学习舱激活信息：";
inline constexpr std::string_view kSaveFailed = "无法保存";
inline constexpr std::string_view kLoadFailed = "学习舱激活信息无法恢复：";
inline constexpr std::string_view kClearFailed = "无法清除学习舱激活信息：";

// Store labels, named in the failure text of a mirrored write.
inline constexpr std::string_view kActivationLabel = "学习舱激活信息";
inline constexpr std::string_view kInstallationLabel = "学习舱本机标识";

// Causes of one enrollment record file that could not be read back.
inline constexpr std::string_view kCannotRead = "无法读取：";
inline constexpr std::string_view kDamaged = "内容已损坏";
inline constexpr std::string_view kVersionUnsupported = "版本不受支持";
inline constexpr std::string_view kCiphertextMalformed = "设备密钥密文格式无效";
inline constexpr std::string_view kCiphertextTooLong = "设备密钥密文过长";
inline constexpr std::string_view kUnprotectFailed = "设备密钥解密失败，Windows错误码：";
inline constexpr std::string_view kDecryptedSecretInvalid = "设备密钥解密结果无效";

// Reason of a store path that has no parent folder.
inline constexpr std::string_view kInvalidStoragePath = "invalid storage path";

}  // namespace tavix::store::texts
