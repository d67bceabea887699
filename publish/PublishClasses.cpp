/*
 * Registers CFileSync so that it can be read back by its class name.
 */
#include "publish/PublishClasses.h"

#include "publish/CFileSync.h"

void RegisterPublishClasses()
{
    RegisterPersistent<CFileSync>();
}
