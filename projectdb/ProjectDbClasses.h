#pragma once
// The persistent classes of the project model, registered by one call from main and from every
// test that reads project archives.
void RegisterProjectDbClasses();
