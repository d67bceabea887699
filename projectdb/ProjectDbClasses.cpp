#include "projectdb/ProjectDbClasses.h"

#include "persist/CPSFactory.h"
#include "projectdb/CCDBBase.h"
#include "projectdb/CCDBColor.h"
#include "projectdb/CCDBComp.h"
#include "projectdb/CCDBDoc.h"
#include "projectdb/CCDBExtUrl.h"
#include "projectdb/CCDBGREStyle.h"
#include "projectdb/CCDBImage.h"
#include "projectdb/CCDBLang.h"
#include "projectdb/CCDBPageTemplate.h"
#include "projectdb/CCDBProjectSettings.h"
#include "projectdb/CCDBResBase.h"
#include "projectdb/CCDBSiteColor.h"
#include "projectdb/CCDBStyle.h"
#include "projectdb/CCDBStyleLib.h"
#include "projectdb/CCDBStyleSize.h"

void RegisterProjectDbClasses() {
    // Kept in the order of the program's class list: CCDBColor, CCDBBase, CCDBProjectSettings,
    // CCDBExtUrl, CCDBDoc, CCDBImage, CCDBGREStyle, CCDBComp, CCDBResBase, CCDBResImage,
    // CCDBResFolder, CCDBStyleSize, CCDBStyle, CCDBStyleLib, CCDBPageTemplate, CCDBLang,
    // CCDBCompLib, CCDBSiteColor. Each class takes its place in that order.
    RegisterPersistent<CCDBColor>();
    RegisterPersistent<CCDBBase>();
    RegisterPersistent<CCDBProjectSettings>();
    RegisterPersistent<CCDBExtUrl>();
    RegisterPersistent<CCDBDoc>();
    // The default document is made here, at start-up, as the first document of the program.
    GetDefaultDocument();
    RegisterPersistent<CCDBImage>();
    RegisterPersistent<CCDBGREStyle>();
    RegisterPersistent<CCDBComp>();
    RegisterPersistent<CCDBResBase>();
    RegisterPersistent<CCDBResImage>();
    RegisterPersistent<CCDBResFolder>();
    RegisterPersistent<CCDBStyleSize>();
    RegisterPersistent<CCDBStyle>();
    RegisterPersistent<CCDBStyleLib>();
    RegisterPersistent<CCDBPageTemplate>();
    RegisterPersistent<CCDBLang>();
    RegisterPersistent<CCDBCompLib>();
    RegisterPersistent<CCDBSiteColor>();
}
