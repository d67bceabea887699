#pragma once
// The persistent classes of publishing, registered by one call from main and from every test
// that reads them by class name.
void RegisterPublishClasses();
