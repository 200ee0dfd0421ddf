#include "platform/wendrop/RelationshipHandlers.h"

#include "platform/wendrop/Wendrop.h"

namespace wendrop {

void RegisterRelationshipHandlers() {
    RegisterHandlerClass(kWendropModule, kSNSFetchHandlerClassId, MakeHandler<CFetchRelationshipHandler>);
    for (uint32_t classId : {kSNSUpdateInitiateHandlerClassId, kSNSUpdateInitiateFromTelluHandlerClassId})
        RegisterHandlerClass(kWendropModule, classId, [classId](IObject*) {
            return static_cast<IObject*>(new CUpdateInitiateHandler(classId));
        });
    RegisterHandlerClass(kWendropModule, kSNSUpdateAckWithVerifyHandlerClassId,
                         MakeHandler<CUpdateAckWithVerifyHandler>);
    RegisterHandlerClass(kWendropModule, kSNSReportHandlerClassId, MakeHandler<CRecentReportHandler>);
    RegisterHandlerClass(kWendropModule, kSNSUpdateNotifyWithVerifyHandlerClassId,
                         MakeHandler<CUpdateNotifyWithVerifyHandler>);
    RegisterHandlerClass(kWendropModule, kSNSUpdateNotifySuccessHandlerClassId,
                         MakeHandler<CUpdateNotifySuccessHandler>);
    RegisterHandlerClass(kWendropModule, kSNSUpdateNotifyFailHandlerClassId, MakeHandler<CUpdateNotifyFailHandler>);
    RegisterHandlerClass(kWendropModule, kNoticeSubscribeHandlerClassId, MakeHandler<CNoticeSubscribeHandler>);
    RegisterHandlerClass(kWendropModule, kNoticeUnSubscribeHandlerClassId, MakeHandler<CNoticeUnSubscribeHandler>);
}

}  // namespace wendrop
